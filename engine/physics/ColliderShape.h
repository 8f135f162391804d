#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

// What a collider looks like in its object's local frame, before the object's scale: the
// collider describes it, the physics world turns it into Box2D shapes. Comparing two outlines
// tells the world whether a collider's authored fields changed since it last built them.
struct ColliderShape {
  enum class Kind { Box, Circle, Polygon, Chain };

  Kind kind = Kind::Box;
  // Box and circle: the centre (the collider's offset).
  Vec2 centre;
  // Box: the full width and height.
  Vec2 size;
  // Circle: the radius.
  float radius = 0;
  // Polygon (a closed outline, convex or not) and chain (an open line): the vertices, offset
  // included.
  std::vector<Vec2> points;

  // Starts describing a shape of `newKind`; keeps the points' storage for the next outline.
  void Reset(Kind newKind) {
    kind = newKind;
    centre = {};
    size = {};
    radius = 0;
    points.clear();
  }

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
