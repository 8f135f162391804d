#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Camera;
}

namespace App {

// World units to screen pixels (y down) for one frame, from the main camera. Without a camera
// the view is centred on the origin and 11 units wide, the game's own fit.
class WorldView {
 public:
  static constexpr float DEFAULT_VISIBLE_WIDTH = 11;

  WorldView(const engine::Camera* camera, engine::Vec2 screen);

  [[nodiscard]] engine::Vec2 ToScreen(engine::Vec2 world) const {
    return {_screen.x / 2 + (world.x - _centre.x) * _pixelsPerUnit,
            _screen.y / 2 - (world.y - _centre.y) * _pixelsPerUnit};
  }
  [[nodiscard]] float PixelsPerUnit() const { return _pixelsPerUnit; }
  [[nodiscard]] engine::Vec2 Screen() const { return _screen; }
  // The same view on a picture `factor` times the screen's size, such as a light map.
  [[nodiscard]] WorldView Scaled(float factor) const {
    WorldView scaled = *this;
    scaled._screen = _screen * factor;
    scaled._pixelsPerUnit = _pixelsPerUnit * factor;
    return scaled;
  }

 private:
  engine::Vec2 _screen;
  engine::Vec2 _centre;
  float _pixelsPerUnit = 1;
};

}  // namespace App
