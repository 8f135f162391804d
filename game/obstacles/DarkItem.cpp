#include "game/obstacles/DarkItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Item::Obstacle {

void DarkItem::Reflect(engine::FieldVisitor& v) {
  v.Field("s", s);
  v.Field("child", child);
  v.Field("mesh", mesh);
  v.Field("shader", shader);
  v.Field("col", col);
}

void DarkItem::OnUpdate() {
  if (shader.empty()) return;
  if (s && s->material.shader != shader) s->material.shader = shader;
  if (mesh && mesh->material.shader != shader) mesh->material.shader = shader;
}

void DarkItem::Active() {
  if (s) s->SetEnabled(true);
  if (child) child->SetEnabled(true);
  if (mesh) mesh->SetEnabled(true);
  if (col) col->SetEnabled(true);
}

bool DarkItem::Revealed() const {
  return (s && s->Enabled()) || (mesh && mesh->Enabled());
}

void DarkItem::ActiveCollider(bool active) {
  if (Revealed() || !col) return;
  col->SetEnabled(active);
}

}  // namespace Item::Obstacle
