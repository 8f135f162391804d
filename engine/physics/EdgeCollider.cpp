/*
 * Describes a line by adding the offset to each authored vertex, so the outline's separate centre
 * stays at zero.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void EdgeCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("points", points);
}

void EdgeCollider::DescribeShape(ColliderShape& shape) const {
  shape.Reset(ColliderShape::Kind::Chain);
  for (Vec2 point : points) shape.points.push_back(point + offset);
}

}  // namespace engine
