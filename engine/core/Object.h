#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace engine {

class Engine;

// A node of a scene tree: name, tag, layer, active flag, transform and components. Objects in a
// scene are made with Engine::CreateObject or by copying a template (Engine::Instantiate), and
// released with Destroy, which takes effect at the end of the frame. Templates are objects that
// belong to no scene: their hooks never run.
class Object : public std::enable_shared_from_this<Object> {
 public:
  static constexpr int LAYER_COUNT = 32;

  explicit Object(std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  // A detached object tree root, for templates built in code or loaded from content.
  static std::shared_ptr<Object> CreateTemplate(std::string name);

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }
  [[nodiscard]] int Layer() const { return _layer; }
  void SetLayer(int layer);
  [[nodiscard]] std::uint64_t Id() const { return _id; }

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Transform. Rotation in degrees, counter-clockwise.
  [[nodiscard]] Vec2 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec2 position) { _localPosition = position; }
  [[nodiscard]] float LocalRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  [[nodiscard]] Vec2 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec2 scale) { _localScale = scale; }
  [[nodiscard]] Vec2 Position() const;
  void SetPosition(Vec2 world);
  [[nodiscard]] float Rotation() const;
  [[nodiscard]] Vec2 LossyScale() const;
  // Position(), Rotation() and LossyScale() from one walk up the tree, bit for bit the same.
  void WorldTransform(Vec2& position, float& rotation, Vec2& scale) const;
  [[nodiscard]] Vec2 TransformPoint(Vec2 local) const;
  [[nodiscard]] Vec2 InverseTransformPoint(Vec2 world) const;

  [[nodiscard]] Object* Parent() const { return _parent; }
  [[nodiscard]] Object& Root();
  // Re-parents this object (null: a root of its scene), keeping its world position unless
  // `keepWorldPosition` is false.
  void SetParent(Object* parent, bool keepWorldPosition = true);
  [[nodiscard]] const std::vector<std::shared_ptr<Object>>& Children() const { return _children; }
  // A descendant by a path of names ("a/b/c"), or null.
  [[nodiscard]] Object* FindChild(std::string_view path) const;
  // The path of names from `ancestor` (exclusive) down to this object, or "" for itself.
  [[nodiscard]] std::string PathFrom(const Object& ancestor) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  void Attach(std::shared_ptr<Component> component);
  [[nodiscard]] const std::vector<std::shared_ptr<Component>>& Components() const {
    return _components;
  }
  // The first component that is a T. Lookups are remembered per type until the components
  // change: frame code asks the same objects for the same types every frame.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    const void* type = TypeKey<T>();
    for (const Lookup& lookup : _lookups) {
      if (lookup.type == type) return static_cast<T*>(lookup.found);
    }
    T* found = nullptr;
    for (auto& c : _components) {
      if ((found = dynamic_cast<T*>(c.get()))) break;
    }
    _lookups.push_back({type, found});
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInSubtree<T>(includeInactive);
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    if (includeInactive || ActiveInHierarchy()) CollectInSubtree(found, includeInactive);
    return found;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_parent) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Released at the end of the frame, with its children.
  void Destroy();
  [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }
  // Keeps this root object (and its subtree) across scene switches.
  void MarkSurvivor();
  [[nodiscard]] bool IsSurvivor() const;

  [[nodiscard]] Engine* GetEngine() const { return _engine; }
  [[nodiscard]] bool InWorld() const { return _engine != nullptr; }
  [[nodiscard]] std::shared_ptr<Object> SharedBase() { return shared_from_this(); }

 private:
  friend class Engine;

  // A type's identity without RTTI lookups: the address of a variable of its own.
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  struct Lookup {
    const void* type;
    void* found;
  };

  // Below an object known to be active (or when inactive ones count), an inactive child alone
  // decides that its subtree is skipped: there is no need to walk back up to the root.
  template <class T>
  [[nodiscard]] T* FindInSubtree(bool includeInactive) const {
    if (T* own = GetComponent<T>()) return own;
    for (auto& child : _children) {
      if (!includeInactive && !child->_activeSelf) continue;
      if (T* found = child->template FindInSubtree<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void CollectInSubtree(std::vector<T*>& found, bool includeInactive) const {
    for (auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    for (auto& child : _children) {
      if (includeInactive || child->_activeSelf) child->CollectInSubtree(found, includeInactive);
    }
  }
  void ReleaseComponents();
  void AddChild(std::shared_ptr<Object> child);
  std::shared_ptr<Object> DetachChild(Object* child);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  std::uint64_t _id;
  bool _activeSelf = true;
  bool _destroyPending = false;
  bool _survivor = false;
  Vec2 _localPosition;
  float _localRotation = 0;
  Vec2 _localScale{1, 1};
  Object* _parent = nullptr;
  Engine* _engine = nullptr;
  std::vector<std::shared_ptr<Object>> _children;
  std::vector<std::shared_ptr<Component>> _components;
  mutable std::vector<Lookup> _lookups;
};

}  // namespace engine
