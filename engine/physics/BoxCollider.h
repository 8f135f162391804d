#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in its object's frame (it turns with the object). Its edges are exact:
// a point on an edge is inside, and boxes that touch overlap.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  // Full width and height in the object's local units; the object's scale applies.
  Vec2 size{1, 1};

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(ColliderShape& shape) const override;
};

}  // namespace engine
