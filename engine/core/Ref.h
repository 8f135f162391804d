#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;

// A type-erased view of one reference field, used by template copying (to re-point references
// into the copy) and by the content loader (to resolve references by path).
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  // The Object or Component referenced now, or null.
  [[nodiscard]] virtual const void* Target() const = 0;
  [[nodiscard]] virtual bool PointsToObject() const = 0;
  // Points the reference at `object` (a component reference takes the object's component of its
  // type). Returns false, leaving the reference empty, when the object has no such component.
  virtual bool AssignObject(const std::shared_ptr<Object>& object) = 0;
  virtual bool AssignComponent(const std::shared_ptr<Component>& component) = 0;
  virtual void Clear() = 0;
};

// A weak, destruction-aware reference to an object or a component. It reads as absent once its
// target has been destroyed (destroys take effect at the end of the frame). Test before use.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : _target(target) {}
  Ref(T* target) {
    if (target) _target = std::static_pointer_cast<T>(target->SharedBase());
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : _target(other.Weak()) {}

  // Valid while the target lives; the scene tree owns it, so the pointer stays good for the
  // rest of the current call on the main thread.
  [[nodiscard]] T* Get() const { return _target.lock().get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !_target.expired(); }
  [[nodiscard]] bool Alive() const { return !_target.expired(); }
  void Reset() { _target.reset(); }

  [[nodiscard]] const std::weak_ptr<T>& Weak() const { return _target; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::weak_ptr<T> _target;
};

}  // namespace engine
