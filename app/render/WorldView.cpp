/*
 * Fixes a frame's scale from the camera's half-height: size 5 on a screen 1000 pixels high gives
 * 100 pixels per unit.
 */
#include "app/render/WorldView.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace App {

WorldView::WorldView(const engine::Camera* camera, engine::Vec2 screen) : _screen(screen) {
  if (camera && camera->orthographicSize > 0 && screen.y > 0) {
    _centre = camera->GetObject().Position();
    _pixelsPerUnit = screen.y / (2 * camera->orthographicSize);
  } else if (screen.x > 0) {
    _pixelsPerUnit = screen.x / DEFAULT_VISIBLE_WIDTH;
  }
}

}  // namespace App
