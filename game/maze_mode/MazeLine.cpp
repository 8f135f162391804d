/*
 * Grows the dragged path point by point. SetPosition appends a position when the step from the
 * last point, the clearance around it and the pointer test recorded by OnUpdate all allow it. A
 * refused position leaves the line as it is, so the next one is measured from the same last point.
 */
#include "game/maze_mode/MazeLine.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/maze_mode/CharacterScanner.h"

namespace Controller {

void MazeLine::Reflect(engine::FieldVisitor& v) {
  ReflectShared(v);
  v.Field("wallMask", wallMask, engine::Range::Mask());
  v.Field("rockMask", rockMask, engine::Range::Mask());
  v.Field("r", r, engine::Range::UpTo());
  v.Field("r2", r2, engine::Range::UpTo());
}

// Pointer events come before the frame's updates, so a drag sees the test of the frame before.
void MazeLine::OnUpdate() {
  int count = PositionCount();
  if (count == 0 || !c) return;
  engine::Vec2 last = GetPosition(count - 1);
  // Tests where the pointer is, not the offered point, so the line stays blocked while a wall lies
  // between its end and the pointer.
  lineHitWall =
      static_cast<bool>(GetEngine().Physics().Linecast(last, c->MousePosition(), wallMask));
}

bool MazeLine::CanAppend(engine::Vec2 position) const {
  int count = PositionCount();
  // The start point has no step to check.
  if (count == 0) return true;
  engine::Vec2 last = GetPosition(count - 1);
  const engine::PhysicsWorld& physics = GetEngine().Physics();
  return FarEnoughFromLast(position) && !physics.Linecast(last, position, wallMask) &&
         !physics.Linecast(last, position, rockMask);
}

bool MazeLine::HitWall(engine::Vec2 position) const {
  return GetEngine().Physics().OverlapCircle(position, r, wallMask) != nullptr;
}

bool MazeLine::HitRock(engine::Vec2 position) const {
  return GetEngine().Physics().OverlapCircle(position, r2, rockMask) != nullptr;
}

void MazeLine::SetPosition(engine::Vec2 position) {
  if (!CanAppend(position) || HitWall(position) || HitRock(position) || lineHitWall) return;
  AppendPoint(position);
}

}  // namespace Controller
