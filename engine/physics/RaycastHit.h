#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Collider.h"

namespace engine {

// The first collider met by a cast. Empty (false) when the cast met nothing. A cast that starts
// inside a collider meets it at distance 0, at its origin, with the normal facing back along
// the cast.
struct RaycastHit {
  Ref<Collider> collider;
  // Where the cast met the collider (for a circle cast: where the disc touched it).
  Vec2 point;
  // The collider's surface normal there, pointing out of the collider.
  Vec2 normal;
  // How far the cast travelled, in world units, and as a fraction of its length.
  float distance = 0;
  float fraction = 0;

  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
