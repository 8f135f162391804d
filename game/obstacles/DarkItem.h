#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Item::Obstacle {

// An obstacle of the dark maze that is not drawn until the character's vision reveals it;
// once revealed it stays drawn and solid. It appears by growing from small to its own size, so
// the eye catches it in the half-dark; only its drawing grows, never its collider.
class DarkItem : public engine::ComponentOf<DarkItem> {
 public:
  // The reveal's growth: from this share of the drawn size, over this many seconds.
  static constexpr float REVEAL_FROM = 0.3f;
  static constexpr float REVEAL_SECONDS = 0.3f;

  engine::Ref<engine::SpriteRenderer> s;
  engine::Ref<engine::SpriteRenderer> child;
  engine::Ref<engine::MeshRenderer> mesh;
  std::string shader;
  engine::Ref<engine::Collider> col;
  // The reveal's growth while it plays.
  engine::TweenHandle revealTween;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;

  void Active();
  void ActiveCollider(bool active);
  [[nodiscard]] bool Revealed() const;

 private:
  void PlayReveal();
};

}  // namespace Item::Obstacle
