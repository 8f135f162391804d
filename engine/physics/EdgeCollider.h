#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// An open chain of segments with no inside: casts hit it from either side, circles touching it
// overlap it, and a point query never finds it.
class EdgeCollider : public ComponentOf<EdgeCollider, Collider> {
 public:
  // The vertices of the line in the object's local frame; repeat the first to close it.
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(ColliderShape& shape) const override;
};

}  // namespace engine
