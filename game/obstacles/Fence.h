#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"

namespace engine {
class BoxCollider;
}

namespace Item::Obstacle {

// A fence that keeps moving out to block (position2) and back to rest (position1); its
// collider is on only from its arrival out until it is back at rest.
class Fence : public engine::ComponentOf<Fence> {
 public:
  static constexpr float MOVE_SECONDS = 0.5f;

  engine::Ref<engine::BoxCollider> box;
  engine::Vec2 position1;
  engine::Vec2 position2;
  float timeDelay = 5;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

 private:
  engine::Routine Cycle();
  void MoveTo(engine::Vec2 destination, bool boxOnArrival);

  engine::RoutineHandle _fence;
};

}  // namespace Item::Obstacle
