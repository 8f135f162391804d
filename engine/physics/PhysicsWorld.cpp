#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::FixedStep(float) {}

Object* PhysicsWorld::PointerTargetAt(Vec2) {
  return nullptr;
}

}  // namespace engine
