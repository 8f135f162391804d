#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"

namespace engine {

// Lays out its active children in rows of `columns` cells, in hierarchy order: the first cell at
// the grid's origin, columns going right and rows going down, each step cellSize + spacing.
// columns <= 0 puts every child in one row. Inactive children keep their place in nothing: they
// are skipped and take no cell.
class Grid : public ComponentOf<Grid> {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 0;
  bool repositionOnStart = true;

  void Reflect(FieldVisitor& v) override;
  void OnStart() override;

  void Reposition();
  // The local position of cell `index`.
  [[nodiscard]] Vec2 CellPosition(int index) const;
  // Width and height covered by `count` cells (for scroll extents).
  [[nodiscard]] Vec2 ContentSize(int count) const;
};

}  // namespace engine
