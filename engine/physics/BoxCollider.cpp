/*
 * Visits the base collider's fields before the box's size, and describes the box centred on its
 * offset, unscaled.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void BoxCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("size", size, Range::UpTo());
}

void BoxCollider::DescribeShape(ColliderShape& shape) const {
  shape.Reset(ColliderShape::Kind::Box);
  shape.centre = offset;
  shape.size = size;
}

}  // namespace engine
