/*
 * Decides which world points a light reaches: a disc test first, then, for cones, an angle test
 * against the cone's direction in world space.
 */
#include "engine/render/PointLight2D.h"

#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

Vec2 Rotated(Vec2 v, float degrees) {
  float radians = degrees * std::numbers::pi_v<float> / 180;
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void PointLight2D::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("radius", radius, Range::UpTo());
  v.Field("intensity", intensity, Range::UpTo(10));
  v.Field("color", color);
  v.Field("coneAngle", coneAngle, Range::Turn());
  v.Field("coneDirection", coneDirection, {-1, 1});
}

Vec2 PointLight2D::WorldConeDirection() const {
  const Object& object = GetObject();
  Vec2 local = coneDirection;
  // Mirroring must come before the turn: with scale x -1 and rotation 90, (1, 0) becomes (-1, 0),
  // then (0, -1). The other order would give (0, 1).
  if (object.LossyScale().x < 0) local.x = -local.x;
  return Rotated(local, object.Rotation()).Normalized();
}

bool PointLight2D::Lights(Vec2 world) const {
  Vec2 offset = world - GetObject().Position();
  if (offset.Length() > radius) return false;
  // A point at the very centre has no direction to compare, so it counts as lit.
  if (!IsCone() || offset.LengthSquared() == 0) return true;
  float cosine = Vec2::Dot(offset.Normalized(), WorldConeDirection());
  float halfAngle = coneAngle * 0.5f * std::numbers::pi_v<float> / 180;
  // Cosine falls as the angle grows, so a 90 degree cone lights points whose cosine is at least
  // cos 45, about 0.707.
  return cosine >= std::cos(halfAngle);
}

}  // namespace engine
