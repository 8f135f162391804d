#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {
class Collider;
}

namespace Item::Obstacle {

// One end of a teleport pair; both ends are switched together.
class Teleport : public engine::ComponentOf<Teleport> {
 public:
  engine::Ref<Teleport> other;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Object> tut;
  bool hideTut = false;

  void Reflect(engine::FieldVisitor& v) override;

  // The paired end's position (this end's own when it has no pair).
  [[nodiscard]] engine::Vec2 Position() const;
  void Active(bool active);
};

}  // namespace Item::Obstacle
