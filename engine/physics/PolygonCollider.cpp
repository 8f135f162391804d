/*
 * Describes the collider as a polygon outline in the object's local frame, with the offset added
 * to every point.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void PolygonCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("points", points);
}

void PolygonCollider::DescribeShape(ColliderShape& shape) const {
  shape.Reset(ColliderShape::Kind::Polygon);
  for (Vec2 point : points) shape.points.push_back(point + offset);
}

}  // namespace engine
