#pragma once

#include <algorithm>

#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle in canvas units (origin at the canvas centre, y up). Used for hit
// areas and clip rectangles; an empty rectangle (max below min) contains nothing.
struct CanvasRect {
  float xMin = 0;
  float yMin = 0;
  float xMax = 0;
  float yMax = 0;

  constexpr bool operator==(const CanvasRect&) const = default;

  static constexpr CanvasRect FromCentre(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
            centre.y + size.y / 2};
  }
  [[nodiscard]] constexpr float Width() const { return xMax - xMin; }
  [[nodiscard]] constexpr float Height() const { return yMax - yMin; }
  [[nodiscard]] constexpr Vec2 Centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  [[nodiscard]] constexpr bool IsEmpty() const { return xMax <= xMin || yMax <= yMin; }
  // Edges are inside, so neighbouring cells sharing an edge both claim it; callers pick the
  // topmost anyway.
  [[nodiscard]] constexpr bool Contains(Vec2 p) const {
    return !IsEmpty() && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  // The overlap of both rectangles; empty when they do not overlap.
  [[nodiscard]] constexpr CanvasRect Intersect(const CanvasRect& o) const {
    return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
            std::min(yMax, o.yMax)};
  }
};

}  // namespace engine
