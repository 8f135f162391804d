#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <variant>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// The Box2D shapes of one collider, in its object's frame with the object's scale applied
// (Box2D transforms carry no scale). Every piece has radius 0: Box2D's polygon skin
// (b2_polygonRadius, 0.01) would make boxes larger than authored, so edges here are exact.
class PhysicsShape {
 public:
  void Build(const ColliderShape& outline, Vec2 scale);

  [[nodiscard]] bool Empty() const { return _pieces.empty(); }
  [[nodiscard]] b2AABB ComputeAABB(const b2Transform& xf) const;
  // Whether `point` lies inside the outline or on it. A chain has no inside.
  [[nodiscard]] bool Contains(const b2Transform& xf, b2Vec2 point) const;
  // The nearest crossing of the segment with the outline within input.maxFraction, as seen
  // from outside (a segment that starts inside only meets the far side). The segment must have
  // a length: Box2D aborts on an empty one.
  bool RayCast(const b2Transform& xf, const b2RayCastInput& input, b2RayCastOutput& hit) const;
  // Whether the two shapes overlap or touch.
  [[nodiscard]] bool Overlaps(const b2Transform& xf, const PhysicsShape& other,
                              const b2Transform& otherXf) const;
  [[nodiscard]] bool Overlaps(const b2Transform& xf, const b2Shape& probe,
                              const b2Transform& probeXf) const;
  // The first contact of a disc swept from `centre` by `translation`. False when it misses or
  // already touches at the start. Box2D's shape cast stops within about b2_linearSlop (0.005)
  // of the contact.
  bool CircleCast(const b2Transform& xf, b2Vec2 centre, float radius, b2Vec2 translation,
                  b2ShapeCastOutput& hit) const;

 private:
  using Piece = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

  static const b2Shape& AsShape(const Piece& piece);
  void AddBox(const ColliderShape& outline, Vec2 scale);
  void AddCircle(const ColliderShape& outline, Vec2 scale);
  void AddPolygon(const ColliderShape& outline, Vec2 scale);
  void AddChain(const ColliderShape& outline, Vec2 scale);
  void AddConvex(const std::vector<b2Vec2>& counterClockwise);

  std::vector<Piece> _pieces;
};

}  // namespace engine
