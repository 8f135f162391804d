#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;

// The base of every collider. A collider takes part in queries and trigger contacts while it is
// active and enabled (disable it with SetEnabled(false)); its layer is its object's layer. It
// follows its object's position, rotation and scale (LossyScale); moves and changes of the
// authored fields reach the physics world at the next fixed step (or at once with
// PhysicsWorld::SyncTransforms).
class Collider : public Component {
 public:
  // A trigger reports contacts (OnTriggerEnter) to both objects; queries find triggers too
  // unless asked not to.
  bool isTrigger = false;
  // The shape's centre in the object's local frame.
  Vec2 offset;

  Collider() = default;
  // Copies authored state only: a copy is registered by its own life cycle.
  Collider(const Collider& other);
  ~Collider() override;

  void Reflect(FieldVisitor& v) override;

  // Fills `shape` with this collider's outline (object's local frame, unscaled).
  virtual void DescribeShape(ColliderShape& shape) const = 0;

  [[nodiscard]] int Layer() const;
  // Whether the physics world holds this collider now.
  [[nodiscard]] bool IsRegistered() const { return _world != nullptr; }

  void OnShown() override;
  void OnHidden() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;

  void LeaveWorld();

  PhysicsWorld* _world = nullptr;
  int _proxy = -1;
  // Unique per registration, so that a collider disabled and enabled again is a new
  // participant: its old contacts are over.
  std::uint64_t _registration = 0;
};

}  // namespace engine
