#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A flat picture centred on its object: the art named `sprite` (app/art), stretched to `size`
// world units before the object's scale and rotation, tinted by `color` (alpha included).
// Disabling the component hides the sprite; tweens fade it through SetAlpha.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  Vec2 size{1, 1};

  [[nodiscard]] Kind GetKind() const override { return Kind::Sprite; }
  void Reflect(FieldVisitor& v) override;

  [[nodiscard]] float Alpha() const { return color.a; }
  void SetAlpha(float alpha);
};

}  // namespace engine
