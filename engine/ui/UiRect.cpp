/*
 * Turns a size and pivot into a rectangle, first around the object's origin and then in canvas
 * units by mapping two opposite corners through the object's Canvas.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("size", size, Range::UpTo());
  v.Field("pivot", pivot, Range::Fraction());
}

CanvasRect UiRect::LocalRect() const {
  // The pivot lands on the origin: width 100 with pivot.x 0.25 spans -25 to 75.
  float left = -pivot.x * size.x;
  float bottom = -pivot.y * size.y;
  return {left, bottom, left + size.x, bottom + size.y};
}

CanvasRect UiRect::RectInCanvas() const {
  const Canvas* canvas = Canvas::Of(GetObject());
  if (!canvas) return {};
  CanvasRect local = LocalRect();
  // A negative scale (a mirrored sprite) swaps the corners; keep the rectangle well-formed.
  Vec2 a = canvas->ToCanvas(GetObject(), {local.xMin, local.yMin});
  Vec2 b = canvas->ToCanvas(GetObject(), {local.xMax, local.yMax});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace engine
