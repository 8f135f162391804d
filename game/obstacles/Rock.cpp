/*
 * Plays the rock's tween forward on the first Move; `moved` blocks later calls, even when no tween
 * is set.
 */
#include "game/obstacles/Rock.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/UiTween.h"

namespace Item::Obstacle {

void Rock::Reflect(engine::FieldVisitor& v) {
  v.Field("tween", tween);
  v.Field("moved", moved);
}

void Rock::Move() {
  if (moved) return;
  moved = true;
  if (!tween) return;
  tween->CaptureFrom();
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace Item::Obstacle
