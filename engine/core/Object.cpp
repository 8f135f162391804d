/*
 * Implements the scene tree node: transform math, activation, parenting, path lookup, component
 * attachment and destruction. Children are owned through shared pointers while the parent link is
 * a raw pointer, so every move detaches from one owner and attaches to the next. World values are
 * computed by walking the parent chain on each call. Changes that matter to the running world are
 * passed to the engine when the object has one; without one, the same calls only change the
 * object's own state.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The first id is 1, and the atomic counter keeps ids distinct even when objects are created on
// several threads.
std::uint64_t NextObjectId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Turns the x axis towards the y axis: (1, 0) by 90 degrees becomes about (0, 1). Zero degrees
// returns the input exactly, without rounding from cos and sin.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Object::Object(std::string name) : _name(std::move(name)), _id(NextObjectId()) {}

Object::~Object() = default;

std::shared_ptr<Object> Object::CreateTemplate(std::string name) {
  return std::make_shared<Object>(std::move(name));
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) return;
  _layer = layer;
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->_parent) {
    if (!o->_activeSelf) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Under an inactive ancestor the flag changes but the effective state does not, so the engine is
  // not told.
  bool parentActive = !_parent || _parent->ActiveInHierarchy();
  _activeSelf = active;
  if (!_engine || !parentActive) return;
  if (active) {
    _engine->ObjectActivated(*this);
  } else {
    _engine->ObjectDeactivated(*this);
  }
}

// Scales, rotates, then translates at each level up to the root. With scale (2, 2), rotation 90
// and position (5, 0), local (1, 0) goes to (2, 0), (0, 2), then (5, 2).
Vec2 Object::TransformPoint(Vec2 local) const {
  Vec2 scaled{local.x * _localScale.x, local.y * _localScale.y};
  Vec2 inParent = Rotate(scaled, _localRotation) + _localPosition;
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, with the steps reversed at each level. An axis with
// zero scale has no inverse and yields 0 rather than dividing by zero.
Vec2 Object::InverseTransformPoint(Vec2 world) const {
  Vec2 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  Vec2 unrotated = Rotate(inParent - _localPosition, -_localRotation);
  return {_localScale.x != 0 ? unrotated.x / _localScale.x : 0,
          _localScale.y != 0 ? unrotated.y / _localScale.y : 0};
}

Vec2 Object::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Object::SetPosition(Vec2 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

float Object::Rotation() const {
  return _parent ? _parent->Rotation() + _localRotation : _localRotation;
}

Vec2 Object::LossyScale() const {
  if (!_parent) return _localScale;
  Vec2 parent = _parent->LossyScale();
  return {parent.x * _localScale.x, parent.y * _localScale.y};
}

// Each part is composed in the order its own getter uses: the position from here up, rotation
// and scale from the root down.
void Object::WorldTransform(Vec2& position, float& rotation, Vec2& scale) const {
  // Ancestors are gathered in a stack array, this object first and the root last. A chain longer
  // than 32 falls back to the separate getters, which have no depth limit.
  constexpr std::size_t MAX_DEPTH = 32;
  const Object* chain[MAX_DEPTH];
  std::size_t depth = 0;
  for (const Object* o = this; o; o = o->_parent) {
    if (depth == MAX_DEPTH) {
      position = Position();
      rotation = Rotation();
      scale = LossyScale();
      return;
    }
    chain[depth++] = o;
  }
  position = _localPosition;
  for (std::size_t i = 1; i < depth; ++i) {
    const Object& o = *chain[i];
    Vec2 scaled{position.x * o._localScale.x, position.y * o._localScale.y};
    position = Rotate(scaled, o._localRotation) + o._localPosition;
  }
  const Object& root = *chain[depth - 1];
  rotation = root._localRotation;
  scale = root._localScale;
  // The test decrements i before the body runs, so the loop starts at the root's child and ends at
  // index 0; a lone root skips it.
  for (std::size_t i = depth - 1; i-- > 0;) {
    rotation = rotation + chain[i]->_localRotation;
    scale = {scale.x * chain[i]->_localScale.x, scale.y * chain[i]->_localScale.y};
  }
}

Object& Object::Root() {
  Object* o = this;
  while (o->_parent) o = o->_parent;
  return *o;
}

// Moves the object between owners, a null parent making it a root. Activity is sampled before and
// after the move, so the engine hears only of a real change. Keeping the world position also keeps
// rotation, but the local scale stays, so world scale may differ.
void Object::SetParent(Object* parent, bool keepWorldPosition) {
  if (parent == _parent || parent == this) return;
  for (Object* p = parent; p; p = p->_parent) {
    if (p == this) return;  // would make a cycle
  }
  Vec2 world = Position();
  float worldRotation = Rotation();
  bool wasActive = ActiveInHierarchy();
  // Holding this pointer keeps the object alive between leaving its old owner and joining the new
  // one.
  std::shared_ptr<Object> self =
      _parent ? _parent->DetachChild(this) : (_engine ? _engine->DetachRoot(this) : nullptr);
  if (!self) self = shared_from_this();
  if (parent) {
    parent->AddChild(self);
  } else {
    _parent = nullptr;
    if (_engine) _engine->AddRoot(self);
  }
  if (keepWorldPosition) {
    SetPosition(world);
    // Rotations add up along the chain, so a world rotation of 90 under a parent at 30 becomes a
    // local 60.
    _localRotation = worldRotation - (parent ? parent->Rotation() : 0);
  }
  if (!_engine) return;
  bool isActive = ActiveInHierarchy();
  if (isActive && !wasActive) _engine->ObjectActivated(*this);
  if (!isActive && wasActive) _engine->ObjectDeactivated(*this);
}

void Object::AddChild(std::shared_ptr<Object> child) {
  child->_parent = this;
  _children.push_back(std::move(child));
}

std::shared_ptr<Object> Object::DetachChild(Object* child) {
  for (auto it = _children.begin(); it != _children.end(); ++it) {
    if (it->get() == child) {
      std::shared_ptr<Object> kept = *it;
      _children.erase(it);
      kept->_parent = nullptr;
      return kept;
    }
  }
  return nullptr;
}

// Takes the first child matching each segment and never backtracks to a later sibling of the same
// name. An empty path returns this object.
Object* Object::FindChild(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& child : current->_children) {
      if (child->_name == name) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

// The ancestor's own name is left out. If it is not above this object, the path runs from the
// root.
std::string Object::PathFrom(const Object& ancestor) const {
  std::string path;
  for (const Object* o = this; o && o != &ancestor; o = o->_parent) {
    path = path.empty() ? o->_name : o->_name + "/" + path;
  }
  return path;
}

void Object::Attach(std::shared_ptr<Component> component) {
  component->_object = this;
  _components.push_back(component);
  _lookups.clear();
  // Told last, once the component has its owner and is in the list.
  if (_engine) _engine->ComponentAttached(*component);
}

void Object::ReleaseComponents() {
  _components.clear();
  _lookups.clear();
}

void Object::Destroy() {
  // Repeated calls queue the object only once.
  if (_destroyPending) return;
  _destroyPending = true;
  if (_engine) _engine->QueueDestroy(*this);
}

void Object::MarkSurvivor() {
  if (_engine) _engine->SetSurvivor(*this);
}

bool Object::IsSurvivor() const {
  for (const Object* o = this; o; o = o->_parent) {
    if (o->_survivor) return true;
  }
  return false;
}

}  // namespace engine
