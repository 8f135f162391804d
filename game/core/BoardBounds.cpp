/*
 * Measures the upright world rectangle around an object tree from its collider shapes and sprite
 * sizes. The tree walk merges ordinary objects straight into the result and sets the tagged ones
 * aside, because they can only be cut to size once the extent of everything else is known. All
 * merging ends in adding single points, and a rectangle whose minimum lies above its maximum
 * stands for empty.
 */
#include "game/core/BoardBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/SpriteRenderer.h"

namespace Core {

namespace {

using engine::Vec2;

// The corners of a rectangle of `size` centred on `centre` in `object`'s frame, in the world.
void AddBox(BoardBounds& bounds, const engine::Object& object, Vec2 centre, Vec2 size) {
  Vec2 half = size / 2;
  for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y},
                      Vec2{half.x, half.y}}) {
    // All four corners are needed once the object is turned: at 45 degrees, two opposite corners
    // of a square land on one vertical line and would give no width.
    bounds.Add(object.TransformPoint(centre + corner));
  }
}

void AddCollider(BoardBounds& bounds, const engine::Collider& collider) {
  engine::ColliderShape shape;
  collider.DescribeShape(shape);
  const engine::Object& object = collider.GetObject();
  switch (shape.kind) {
    case engine::ColliderShape::Kind::Box:
      AddBox(bounds, object, shape.centre, shape.size);
      break;
    case engine::ColliderShape::Kind::Circle:
      // The circle counts as its bounding square, so on a turned object the result can reach past
      // the circle itself.
      AddBox(bounds, object, shape.centre, {2 * shape.radius, 2 * shape.radius});
      break;
    case engine::ColliderShape::Kind::Polygon:
    case engine::ColliderShape::Kind::Chain:
      for (Vec2 point : shape.points) bounds.Add(object.TransformPoint(point));
      break;
  }
}

BoardBounds OfObject(const engine::Object& object) {
  BoardBounds bounds;
  for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    AddCollider(bounds, *collider);
  }
  for (const engine::SpriteRenderer* sprite : object.GetComponents<engine::SpriteRenderer>()) {
    AddBox(bounds, object, {}, sprite->size);
  }
  return bounds;
}

// Every object of the tree, with whether it sits at or under an object tagged `clippedTag`.
template <class Visit>
void Walk(const engine::Object& object, std::string_view clippedTag, bool clipped,
          const Visit& visit) {
  // The flag is passed by value, so it covers the tagged object's whole subtree but not its
  // siblings.
  clipped = clipped || (!clippedTag.empty() && object.Tag() == clippedTag);
  visit(object, clipped);
  for (const auto& child : object.Children()) Walk(*child, clippedTag, clipped, visit);
}

}  // namespace

BoardBounds BoardBounds::Of(const engine::Object& root, std::string_view clippedTag) {
  BoardBounds board;
  std::vector<BoardBounds> walls;
  Walk(root, clippedTag, false, [&](const engine::Object& object, bool clipped) {
    BoardBounds own = OfObject(object);
    if (clipped) {
      walls.push_back(own);
    } else {
      board.Add(own);
    }
  });
  // Walls are cut against this copy, not the growing board, so their order cannot change the
  // result.
  BoardBounds rest = board;
  for (const BoardBounds& wall : walls) {
    if (rest.Empty()) {
      board.Add(wall);
      continue;
    }
    // A wall counts across its length, and along it only beside the rest.
    BoardBounds along = wall;
    // For a rest of 0..10 on both axes and a wall of x 11..12, y -50..50, y is cut to 0..10 and
    // the board becomes x 0..12, y 0..10. A square wall is treated as upright.
    if (wall.Size().y >= wall.Size().x) {
      along._min.y = rest._min.y;
      along._max.y = rest._max.y;
    } else {
      along._min.x = rest._min.x;
      along._max.x = rest._max.x;
    }
    // A wall lying wholly past the rest along its length gives an empty part, which Add ignores.
    board.Add(wall.Within(along));
  }
  return board;
}

void BoardBounds::Add(Vec2 point) {
  // The first point replaces the inverted default corners, which are a marker and must not be
  // merged as positions.
  if (Empty()) {
    _min = _max = point;
    return;
  }
  _min = {std::min(_min.x, point.x), std::min(_min.y, point.y)};
  _max = {std::max(_max.x, point.x), std::max(_max.y, point.y)};
}

void BoardBounds::Add(const BoardBounds& other) {
  if (other.Empty()) return;
  Add(other._min);
  Add(other._max);
}

BoardBounds BoardBounds::Within(const BoardBounds& limits) const {
  BoardBounds part;
  if (Empty() || limits.Empty()) return part;
  // Rectangles apart on an axis come out inverted, hence empty: x 0..2 and 5..8 give a minimum of
  // 5 and a maximum of 2.
  part._min = {std::max(_min.x, limits._min.x), std::max(_min.y, limits._min.y)};
  part._max = {std::min(_max.x, limits._max.x), std::min(_max.y, limits._max.y)};
  return part;
}

BoardBounds BoardBounds::Moved(Vec2 offset) const {
  BoardBounds moved = *this;
  // An empty rectangle keeps its corners, so it still compares equal to the empty one it came
  // from.
  if (!Empty()) {
    moved._min += offset;
    moved._max += offset;
  }
  return moved;
}

}  // namespace Core
