#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Input;

// An orthographic camera centred on its object. `orthographicSize` is half the visible height
// in world units; the visible width follows the screen's aspect ratio.
class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* MAIN_TAG = "MainCamera";

  float orthographicSize = 5;
  Color backgroundColor{0.2f, 0.6f, 0.9f, 1};
  // Cameras draw in increasing depth; a higher one draws over a lower one.
  int depth = 0;

  void Reflect(FieldVisitor& v) override;

  [[nodiscard]] Vec2 ScreenToWorld(Vec2 screenPixels) const;
  [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const;
  // Where the pointer is in the world: the world point it was aimed at, when it came as one,
  // else its screen position seen through this camera.
  [[nodiscard]] Vec2 PointerWorldPosition(const Input& input) const;
  [[nodiscard]] float HalfWidth() const;

  // The active camera tagged MainCamera, else any active camera; null when there is none.
  static Camera* Main(Engine& engine);
};

}  // namespace engine
