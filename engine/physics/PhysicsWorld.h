#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class Collider;
class Object;
class Engine;

// The collision world of the scene's colliders.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : _engine(engine) {}

  // One fixed step: moves colliders to their objects, finds new overlaps, then tells the
  // trigger hooks (never from inside the collision code).
  void FixedStep(float dt);
  // The object whose collider a pointer press at `world` lands on, or null.
  Object* PointerTargetAt(Vec2 world);

 private:
  Engine& _engine;
};

}  // namespace engine
