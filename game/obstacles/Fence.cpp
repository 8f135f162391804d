#include "game/obstacles/Fence.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiTween.h"
#include "game/core/Yield.h"

namespace Item::Obstacle {

void Fence::Reflect(engine::FieldVisitor& v) {
  v.Field("box", box);
  v.Field("position1", position1);
  v.Field("position2", position2);
  v.Field("timeDelay", timeDelay, engine::Range::Seconds());
}

void Fence::OnStart() {
  _fence = StartRoutine(Cycle());
}

void Fence::MoveTo(engine::Vec2 destination, bool boxOnArrival) {
  engine::UiTween& move = engine::UiTween::Begin(GetObject(), engine::UiTween::Kind::Position,
                                                 MOVE_SECONDS, destination);
  move.onFinished.Clear();
  engine::Ref<engine::BoxCollider> collider = box;
  move.onFinished.Add([collider, boxOnArrival] {
    if (collider) collider->SetEnabled(boxOnArrival);
  });
}

engine::Routine Fence::Cycle() {
  while (true) {
    MoveTo(position2, true);
    const engine::WaitForSeconds& out = Core::Yield::Wait1();
    co_await out;
    MoveTo(position1, false);
    const engine::WaitForSeconds& rest = Core::Yield::GetTime(timeDelay);
    co_await rest;
  }
}

}  // namespace Item::Obstacle
