#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace Item::Obstacle {

// A fence that keeps moving out to block (position2) and back to rest (position1); its
// collider is on only from its arrival out until it is back at rest.
//
// Its tell, a ghost of the fence where it will stand, rises out of nothing over the last
// moments of each rest and stays while the fence comes out, so that a player can see when the
// way will shut. The tell only watches the cycle: it changes none of its times.
class Fence : public engine::ComponentOf<Fence> {
 public:
  static constexpr float MOVE_SECONDS = 0.5f;
  // How long before a move out the tell begins to rise, at most: never before the fence is
  // back at rest.
  static constexpr float TELL_SECONDS = 0.75f;
  static constexpr float TELL_ALPHA = 0.9f;
  // The tell starts faint and ends solid; over its last moments it blinks.
  static constexpr float TELL_FAINTEST = 0.25f;
  static constexpr float BLINK_SECONDS = 0.2f;

  engine::Ref<engine::BoxCollider> box;
  engine::Vec2 position1;
  engine::Vec2 position2;
  float timeDelay = 5;
  // The ghost at position2; optional.
  engine::Ref<engine::SpriteRenderer> tell;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

  // The tell's alpha, `sinceOut` seconds after the start of a move out (negative before it)
  // with `rest` seconds at rest before each move out; 0 when it is not shown.
  [[nodiscard]] static float TellAlpha(double sinceOut, float rest);

 private:
  engine::Routine Cycle();
  void MoveTo(engine::Vec2 destination, bool boxOnArrival);
  [[nodiscard]] double Now() const;

  engine::RoutineHandle _fence;
  // When the current move out started, or when the next one will.
  double _outAt = 0;
};

}  // namespace Item::Obstacle
