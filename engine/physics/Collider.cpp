/*
 * Ties a collider's place in the physics world to being shown and hidden. Hiding, destruction and
 * the destructor share LeaveWorld, which does nothing once the world has let go, so they may
 * follow one another.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset) {}

Collider::~Collider() {
  LeaveWorld();
}

void Collider::Reflect(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger);
  v.Field("offset", offset);
}

int Collider::Layer() const {
  return GetObject().Layer();
}

void Collider::OnShown() {
  GetEngine().Physics().Register(*this);
}

void Collider::OnHidden() {
  LeaveWorld();
}

void Collider::OnDestroyed() {
  LeaveWorld();
}

void Collider::LeaveWorld() {
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
