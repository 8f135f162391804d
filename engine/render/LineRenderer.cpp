/*
 * Edits and reads a line's point list by index. Each index is range-checked before its cast to an
 * unsigned type, where a negative one would turn huge. Positions are stored untransformed;
 * WorldPosition applies the object's transform on reading, so a local-space line follows its
 * object.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("points", points);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("width", width, Range::UpTo());
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("outlineWidth", outlineWidth, Range::UpTo());
  v.Field("outlineColor", outlineColor);
  v.Field("dashLength", dashLength, Range::UpTo());
  v.Field("dashColor", dashColor);
}

bool LineRenderer::IsDrawn() const {
  return Renderer::IsDrawn() && points.size() >= 2;
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  // Calling back() on an empty vector is undefined, hence the separate case. Two points grown to
  // four repeat the second one twice.
  Vec2 filler = points.empty() ? Vec2{} : points.back();
  points.resize(static_cast<std::size_t>(count), filler);
}

void LineRenderer::SetPosition(int index, Vec2 position) {
  if (index < 0 || index >= PositionCount()) return;
  points[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return points[static_cast<std::size_t>(index)];
}

void LineRenderer::AddPosition(Vec2 position) {
  points.push_back(position);
}

Vec2 LineRenderer::WorldPosition(int index) const {
  Vec2 point = GetPosition(index);
  // In local space an out-of-range index therefore gives the object's own origin in the world, not
  // the world's origin.
  return useWorldSpace ? point : GetObject().TransformPoint(point);
}

}  // namespace engine
