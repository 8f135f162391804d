#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Engine;
class FieldVisitor;
class Object;

// Behaviour attached to an object. The engine calls the hooks at fixed moments (see
// docs/architecture.md for the frame order):
// - OnCreate: once, when the component exists on an object that is active in the hierarchy
//   (at once if it already is, else at the object's first activation);
// - OnShown / OnHidden: each time it becomes active-and-enabled / stops being so;
// - OnStart: once, before its first update; never inside the call that created or activated it;
// - OnUpdate: every frame while active and enabled, in creation order;
// - OnTriggerEnter: a trigger contact of one of the object's colliders began;
// - OnPointerPress/Drag/Release: the primary pointer pressed on this object's collider (it then
//   holds the pointer until released, wherever the release happens);
// - OnAppQuit, OnDestroyed.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies authored state only; a copy starts its own life cycle.
  Component(const Component& other)
      : std::enable_shared_from_this<Component>(), _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] Object& GetObject() const { return *_object; }
  [[nodiscard]] Engine& GetEngine() const;
  [[nodiscard]] std::shared_ptr<Component> SharedBase() { return shared_from_this(); }

  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // A deep copy of this component's authored state, for template copying.
  [[nodiscard]] virtual std::shared_ptr<Component> Clone() const = 0;
  // Lists authored fields; derived classes call their base first.
  virtual void Reflect(FieldVisitor&) {}

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `method` on this component after `seconds` of scaled time (never cancelled).
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    ScheduleCall([self, method] { (self->*method)(); }, seconds);
  }

  virtual void OnCreate() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void OnStart() {}
  // The default has nothing to do, and says so: the engine then stops calling it.
  virtual void OnUpdate() { _updatesNothing = true; }
  virtual void OnTriggerEnter(Collider&) {}
  // Whether this component's pointer hooks want presses: a press lands on the topmost collider
  // whose object has such a component, so a collider under nobody's hooks (a switch under a
  // character's feet) never hides one that listens.
  [[nodiscard]] virtual bool TakesPointer() const { return false; }
  virtual void OnPointerPress() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerRelease() {}
  virtual void OnAppQuit() {}
  virtual void OnDestroyed() {}

 private:
  friend class Object;
  friend class Engine;

  void ScheduleCall(std::function<void()> call, float seconds);

  Object* _object = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _shown = false;
  bool _startQueued = false;
  bool _started = false;
  bool _updatesNothing = false;
  // Place in the world's creation order.
  std::uint64_t _order = 0;
};

// Base for concrete components: supplies Clone from the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  [[nodiscard]] std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
