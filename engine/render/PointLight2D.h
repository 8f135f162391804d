#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// A light carried by its object: lights a disc of `radius` world units around the object,
// `intensity` (0..1) at the centre falling to 0 at the edge. With coneAngle below 360 it lights
// only a cone of that full opening angle (degrees) around coneDirection, given in the object's
// own space (turned by the object's rotation, mirrored by a negative x scale).
class PointLight2D : public ComponentOf<PointLight2D> {
 public:
  static constexpr float FULL_CIRCLE = 360;

  float radius = 3;
  float intensity = 1;
  Color color{1, 1, 1, 1};
  float coneAngle = FULL_CIRCLE;
  Vec2 coneDirection{1, 0};

  void Reflect(FieldVisitor& v) override;

  [[nodiscard]] bool IsCone() const { return coneAngle < FULL_CIRCLE; }
  // coneDirection in world space, unit length.
  [[nodiscard]] Vec2 WorldConeDirection() const;
  // Whether `world` lies in the lit area (disc, and cone when it is one).
  [[nodiscard]] bool Lights(Vec2 world) const;
};

}  // namespace engine
