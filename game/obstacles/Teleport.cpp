/*
 * Tells where a teleport leads and switches the colliders of both ends in one call. The first
 * Active, whatever its value, also hides `tut`.
 */
#include "game/obstacles/Teleport.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Item::Obstacle {

void Teleport::Reflect(engine::FieldVisitor& v) {
  v.Field("other", other);
  v.Field("col", col);
  v.Field("tut", tut);
  v.Field("hideTut", hideTut);
}

engine::Vec2 Teleport::Position() const {
  return other ? other->GetObject().Position() : GetObject().Position();
}

void Teleport::Active(bool active) {
  if (col) col->SetEnabled(active);
  // Set directly: calling Active on a partner that points back here would never end.
  if (other && other->col) other->col->SetEnabled(active);
  if (hideTut) return;
  hideTut = true;
  if (tut) tut->SetActive(false);
}

}  // namespace Item::Obstacle
