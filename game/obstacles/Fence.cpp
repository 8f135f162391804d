/*
 * Drives a fence that shuttles between two positions in an endless coroutine. Cycle starts each
 * move, and the collider switches only when the move's tween finishes. Cycle also keeps _outAt,
 * the one value shared with OnUpdate, which turns it into the tell's alpha every frame.
 */
#include "game/obstacles/Fence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTween.h"
#include "game/core/Yield.h"

namespace Item::Obstacle {

void Fence::Reflect(engine::FieldVisitor& v) {
  v.Field("box", box);
  v.Field("position1", position1);
  v.Field("position2", position2);
  v.Field("timeDelay", timeDelay, engine::Range::Seconds());
  v.Field("tell", tell);
}

void Fence::OnStart() {
  _fence = StartRoutine(Cycle());
}

double Fence::Now() const {
  return GetEngine().GetTime().Now();
}

// With timeDelay 5 the rest is 4.5 s, so the rise takes the full 0.75 s; at sinceOut -0.375 risen
// is 0.5 and alpha 0.9 * 0.625 = 0.5625. With no rest at all, the tell stays hidden even during
// the move out.
float Fence::TellAlpha(double sinceOut, float rest) {
  float rise = std::min(TELL_SECONDS, rest);
  if (sinceOut >= MOVE_SECONDS || rise <= 0 || sinceOut < -rise) return 0;
  if (sinceOut >= 0) return TELL_ALPHA;
  float risen = static_cast<float>(1 + sinceOut / rise);
  float alpha = TELL_ALPHA * (TELL_FAINTEST + (1 - TELL_FAINTEST) * risen);
  bool blinkedOff =
      sinceOut > -BLINK_SECONDS && std::fmod(-sinceOut, BLINK_SECONDS / 2) > BLINK_SECONDS / 4;
  return blinkedOff ? alpha / 2 : alpha;
}

void Fence::OnUpdate() {
  if (!tell) return;
  float alpha = TellAlpha(Now() - _outAt, timeDelay - MOVE_SECONDS);
  tell->SetEnabled(alpha > 0);
  tell->SetAlpha(alpha);
}

void Fence::MoveTo(engine::Vec2 destination, bool boxOnArrival) {
  engine::UiTween& move = engine::UiTween::Begin(GetObject(), engine::UiTween::Kind::Position,
                                                 MOVE_SECONDS, destination);
  move.onFinished.Clear();
  // The callback captures a copy of the reference instead of `this`, and tests it again on
  // arrival.
  engine::Ref<engine::BoxCollider> collider = box;
  move.onFinished.Add([collider, boxOnArrival] {
    if (collider) collider->SetEnabled(boxOnArrival);
  });
}

engine::Routine Fence::Cycle() {
  while (true) {
    _outAt = Now();
    MoveTo(position2, true);
    const engine::WaitForSeconds& out = Core::Yield::Wait1();
    co_await out;
    // Set in the future, so sinceOut is negative during the return and the rest.
    _outAt = Now() + timeDelay;
    MoveTo(position1, false);
    const engine::WaitForSeconds& rest = Core::Yield::GetTime(timeDelay);
    co_await rest;
  }
}

}  // namespace Item::Obstacle
