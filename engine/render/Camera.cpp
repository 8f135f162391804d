/*
 * Converts between screen pixels and world units for a view centred on the camera's object, and
 * picks the main camera. Both conversions take their scale from the screen height alone and ignore
 * the object's rotation. They flip y, because pixels count downwards and world y upwards.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"

namespace engine {

void Camera::Reflect(FieldVisitor& v) {
  v.Field("orthographicSize", orthographicSize, {0.001, Range::WORLD_LIMIT});
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth, {-1000, 1000});
}

float Camera::HalfWidth() const {
  Vec2 screen = GetEngine().ScreenSize();
  return screen.y > 0 ? orthographicSize * screen.x / screen.y : 0;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPixels) const {
  Vec2 screen = GetEngine().ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return GetObject().Position();
  // With size 5 on a 1920 by 1080 screen a pixel is 10 / 1080 units, so pixel (0, 0) lies about
  // 8.89 left of the object and 5 above it.
  float unitsPerPixel = 2 * orthographicSize / screen.y;
  Vec2 fromCentre{screenPixels.x - screen.x / 2, screen.y / 2 - screenPixels.y};
  return GetObject().Position() + fromCentre * unitsPerPixel;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  Vec2 screen = GetEngine().ScreenSize();
  if (orthographicSize <= 0) return screen / 2;
  float pixelsPerUnit = screen.y / (2 * orthographicSize);
  Vec2 fromCentre = (world - GetObject().Position()) * pixelsPerUnit;
  return {screen.x / 2 + fromCentre.x, screen.y / 2 - fromCentre.y};
}

Vec2 Camera::PointerWorldPosition(const Input& input) const {
  return input.PointerWorldPosition().value_or(ScreenToWorld(input.PointerScreenPosition()));
}

Camera* Camera::Main(Engine& engine) {
  Camera* fallback = nullptr;
  for (Camera* camera : engine.FindCameras()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->GetObject().CompareTag(MAIN_TAG)) return camera;
    // Only the first active camera is kept, and the search goes on because a tagged one may
    // follow.
    if (!fallback) fallback = camera;
  }
  return fallback;
}

}  // namespace engine
