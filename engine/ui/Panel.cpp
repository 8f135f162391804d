/*
 * Computes what a panel imposes on the objects below it. AlphaOf and ClipRectOf start at the given
 * object and climb the parents to the root, combining the enabled panels on the way. Nothing is
 * cached, so a change to a panel or to the hierarchy shows in the next call.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Panel::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("alpha", alpha, Range::Fraction());
  v.Field("clipping", clipping);
  v.Field("clipCentre", clipCentre);
  v.Field("clipSize", clipSize, Range::UpTo());
  v.Field("clipSoftness", clipSoftness, Range::UpTo());
  v.Field("blocksPointer", blocksPointer);
}

void Panel::SetAlpha(float value) {
  alpha = std::clamp(value, 0.0f, 1.0f);
}

std::optional<CanvasRect> Panel::ClipRect() const {
  if (!clipping) return std::nullopt;
  const Canvas* canvas = Canvas::Of(GetObject());
  if (!canvas) return std::nullopt;
  Vec2 scale = canvas->ScaleInCanvas(GetObject());
  // A mirrored panel has a negative scale; fabs keeps the size positive, so width 200 at scale
  // -0.5 gives 100.
  Vec2 size{clipSize.x * std::fabs(scale.x), clipSize.y * std::fabs(scale.y)};
  return CanvasRect::FromCentre(canvas->ToCanvas(GetObject(), clipCentre), size);
}

float Panel::AlphaOf(const Object& object) {
  float product = 1;
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const Panel* panel : o->GetComponents<Panel>()) {
      if (panel->Enabled()) product *= panel->alpha;
    }
  }
  return product;
}

std::optional<CanvasRect> Panel::ClipRectOf(const Object& object) {
  std::optional<CanvasRect> clip;
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const Panel* panel : o->GetComponents<Panel>()) {
      if (!panel->Enabled()) continue;
      std::optional<CanvasRect> own = panel->ClipRect();
      // The first clip found is taken whole, because intersecting with an empty starting rectangle
      // would leave nothing.
      if (own) clip = clip ? clip->Intersect(*own) : *own;
    }
  }
  return clip;
}

}  // namespace engine
