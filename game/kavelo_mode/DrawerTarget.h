#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/kavelo_mode/DrawerType.h"

namespace engine {
class Collider;
class ParticleEffect;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace Controller::KaveloMode {

// The partner a path must end on. It wears the current skin's partner look and celebrates
// when its character arrives.
class DrawerTarget : public engine::ComponentOf<DrawerTarget> {
 public:
  DrawerType type = DrawerType::Girl;
  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::SpriteRenderer> s;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::ParticleEffect> fx;
  engine::Ref<engine::Object> heart;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // Where a character arriving here stands while skin `id` is worn; hides the marker.
  engine::Vec2 Position(int id);
  // The same place, leaving the marker as it is.
  [[nodiscard]] engine::Vec2 StandingPoint(int id) const;
  void Win();
  void ActiveCollider(bool active);

 private:
  // Its kind's symbol over its head (TeamLook).
  engine::Ref<engine::Object> _badge;
};

}  // namespace Controller::KaveloMode
