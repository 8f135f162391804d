/*
 * Switches an obstacle's renderers and collider on when Active is called on a hidden one, then
 * grows the drawn object to its full scale with a tween. Whether it is revealed is read from the
 * enabled state of the renderers, so no separate flag has to be kept in step with them.
 */
#include "game/obstacles/DarkItem.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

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
  // Seen again, it is already there: the growth plays once.
  if (Revealed()) return;
  if (s) s->SetEnabled(true);
  if (child) child->SetEnabled(true);
  if (mesh) mesh->SetEnabled(true);
  if (col) col->SetEnabled(true);
  PlayReveal();
}

void DarkItem::PlayReveal() {
  // The mesh wins when both it and the sprite are set.
  engine::Renderer* drawn = mesh ? static_cast<engine::Renderer*>(mesh.Get()) : s.Get();
  // A renderer on the collider's own object would grow the collider with it.
  if (!drawn || &drawn->GetObject() == &GetObject()) return;
  engine::Object& shown = drawn->GetObject();
  engine::Ref<engine::Object> target(&shown);
  // Read before the shrink, because the tween multiplies this scale: a scale of 2 starts at 0.6
  // and ends at 2.
  engine::Vec2 full = shown.LocalScale();
  shown.SetLocalScale(full * REVEAL_FROM);
  revealTween = GetEngine()
                    .Tweens()
                    .To([] { return REVEAL_FROM; },
                        [target, full](float share) {
                          if (target) target->SetLocalScale(full * share);
                        },
                        1, REVEAL_SECONDS)
                    .SetLink(shown)
                    .SetEase(engine::Ease::OutCubic)
                    .Handle();
}

bool DarkItem::Revealed() const {
  return (s && s->Enabled()) || (mesh && mesh->Enabled());
}

// Has an effect only before the reveal. Afterwards the collider stays as Active left it, so a late
// call cannot make a drawn obstacle passable.
void DarkItem::ActiveCollider(bool active) {
  if (Revealed() || !col) return;
  col->SetEnabled(active);
}

}  // namespace Item::Obstacle
