#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A filled polygon. A convex outline of up to eight points is one Box2D polygon; any other is
// cut into triangles. Fewer than three distinct points make no shape.
class PolygonCollider : public ComponentOf<PolygonCollider, Collider> {
 public:
  // The closed outline in the object's local frame, in either winding; it may be concave.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(ColliderShape& shape) const override;
};

}  // namespace engine
