/*
 * Places a grid's children by turning a running count of the children it keeps into a column and
 * row. Reposition writes positions once per call, at start if repositionOnStart is set, so later
 * changes to children or fields need another call. ContentSize does its own arithmetic and must
 * agree with CellPosition.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void Grid::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("cellSize", cellSize, Range::UpTo());
  v.Field("spacing", spacing);
  v.Field("columns", columns, Range::UpTo(1000));
  v.Field("repositionOnStart", repositionOnStart);
}

void Grid::OnStart() {
  if (repositionOnStart) Reposition();
}

void Grid::Reposition() {
  int index = 0;
  for (const auto& child : GetObject().Children()) {
    // A child destroyed this frame is still listed until the frame ends; a rebuilt list
    // must not leave gaps for it.
    if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
    child->SetLocalPosition(CellPosition(index++));
  }
}

Vec2 Grid::CellPosition(int index) const {
  int column = columns > 0 ? index % columns : index;
  // With 3 columns, index 7 gives column 1, row 2.
  int row = columns > 0 ? index / columns : 0;
  return {static_cast<float>(column) * (cellSize.x + spacing.x),
          -static_cast<float>(row) * (cellSize.y + spacing.y)};
}

Vec2 Grid::ContentSize(int count) const {
  if (count <= 0) return {};
  int perRow = columns > 0 ? std::min(columns, count) : count;
  // Rounds up: 7 cells at 3 per row give (7 + 2) / 3 = 3 rows.
  int rows = (count + perRow - 1) / perRow;
  return {static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

}  // namespace engine
