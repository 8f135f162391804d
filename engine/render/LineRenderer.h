#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of `width` world units, its colour blending from startColor at the first point to
// endColor at the last. Points are world positions while useWorldSpace (the default), else
// positions in the object's own space (WorldPosition converts either way). Drawn when it has at
// least two points. Index arguments out of range are ignored (getters return the origin).
//
// A line that must stand out over other lines of any colour carries a rim of outlineColor,
// outlineWidth world units wide on each side (0: none), and may be striped: dashes of dashColor,
// dashLength world units long with gaps as long, run along its middle (0: solid).
class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
 public:
  std::vector<Vec2> points;
  bool useWorldSpace = true;
  float width = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  float dashLength = 0;
  Color dashColor{1, 1, 1, 1};

  [[nodiscard]] Kind GetKind() const override { return Kind::Line; }
  [[nodiscard]] bool IsDrawn() const override;
  void Reflect(FieldVisitor& v) override;

  [[nodiscard]] int PositionCount() const { return static_cast<int>(points.size()); }
  // Grows with copies of the last point (or the origin) or drops points from the end.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec2 position);
  [[nodiscard]] Vec2 GetPosition(int index) const;
  void AddPosition(Vec2 position);
  void Clear() { points.clear(); }
  // Point `index` in world space, whatever useWorldSpace says.
  [[nodiscard]] Vec2 WorldPosition(int index) const;
  // The colour at fraction t (0 = first point, 1 = last).
  [[nodiscard]] Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }
};

}  // namespace engine
