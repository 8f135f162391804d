#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A disc; a point on its rim is inside.
class CircleCollider : public ComponentOf<CircleCollider, Collider> {
 public:
  // In the object's local units; the larger of the object's two scale factors applies.
  float radius = 0.5f;

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(ColliderShape& shape) const override;
};

}  // namespace engine
