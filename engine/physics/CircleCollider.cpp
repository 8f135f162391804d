/*
 * Visits the base collider's fields, then the radius; the outline carries the raw radius, without
 * the object's scale.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void CircleCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius, Range::UpTo());
}

void CircleCollider::DescribeShape(ColliderShape& shape) const {
  shape.Reset(ColliderShape::Kind::Circle);
  shape.centre = offset;
  shape.radius = radius;
}

}  // namespace engine
