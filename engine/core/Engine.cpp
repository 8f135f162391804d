/*
 * Keeps the world of objects, takes components through their life-cycle hooks and advances
 * everything one frame at a time. Trees come in through CreateObject, Instantiate or a scene's
 * builder and go out through DestroyNow, at once on a scene change or at the end of the frame when
 * queued. _roots and the child lists own the objects; the start queue, update list and destroy
 * queue hold weak references and skip what has gone. Hooks may change the tree while it is walked,
 * so walks that call them copy the lists first, and flags on each component stop a hook from
 * repeating.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The engine constructed last. Each engine remembers the one before it and puts it back when
// destroyed, so nested engines must be destroyed in reverse order.
Engine* g_current = nullptr;

// More fixed steps than this in one frame means the frame was a hitch; the rest is dropped
// rather than freezing the game to catch up.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
// A load starting from 0 reaches 0.45 in one frame and 0.9, the ready mark, in the next.
constexpr float SCENE_LOAD_PROGRESS_PER_FRAME = 0.45f;
// Progress stops here until the scene is activated; only then does it become 1.
constexpr float SCENE_READY_PROGRESS = 0.9f;

// Maps each source object and component, by address, to its copy. It must cover the whole tree
// before references are remapped, since they can point forwards as well as back.
struct CloneMap {
  std::unordered_map<const void*, std::shared_ptr<Object>> objects;
  std::unordered_map<const void*, std::shared_ptr<Component>> components;
};

// Re-points references that lead into the copied tree at their counterparts in the copy;
// references to anything outside the tree are kept as they are.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const CloneMap& map) : _map(map) {}

  void Reference(std::string_view, RefSlot& slot) override { Remap(slot); }
  void References(std::string_view, RefListSlot& list) override {
    for (std::size_t i = 0; i < list.Size(); ++i) Remap(list.At(i));
  }
  // References can also sit inside nested records, so each record is visited with this same
  // visitor.
  void Records(std::string_view, RecordListSlot& records) override {
    for (std::size_t i = 0; i < records.Size(); ++i) records.VisitAt(i, *this);
  }

 private:
  // An empty slot stays empty, and a target missing from the map lies outside the copied tree and
  // is left alone.
  void Remap(RefSlot& slot) {
    const void* target = slot.Target();
    if (!target) return;
    if (slot.PointsToObject()) {
      if (auto it = _map.objects.find(target); it != _map.objects.end()) {
        slot.AssignObject(it->second);
      }
    } else if (auto it = _map.components.find(target); it != _map.components.end()) {
      slot.AssignComponent(it->second);
    }
  }
  const CloneMap& _map;
};

// Visits an object before its children, depth first. The child list is copied after the visit, so
// the visitor may change it, and the copy keeps the children alive during the walk.
template <class F>
void ForEachInTree(Object& object, const F& visit) {
  visit(object);
  auto children = object.Children();
  for (auto& child : children) ForEachInTree(*child, visit);
}

}  // namespace

// A null store is replaced by one in memory, so _store is never null.
Engine::Engine(std::unique_ptr<KeyValueStore> store)
    : _routines(_time),
      _calls(_time),
      _assets(*this),
      _audio(*this),
      _ui(*this),
      _store(store ? std::move(store) : std::make_unique<MemoryStore>()) {
  _previousCurrent = g_current;
  g_current = this;
}

Engine::~Engine() {
  // The trees go first, while this engine is still current and its members still exist, so
  // destructors that run here can reach both.
  _roots.clear();
  g_current = _previousCurrent;
}

// Needs a live engine; ask HasCurrent first when there may be none.
Engine& Engine::Current() {
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
  // A null store is ignored, which keeps _store non-null.
  if (store) _store = std::move(store);
}

Object* Engine::CreateObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(std::move(name));
  Object* raw = object.get();
  raw->_engine = this;
  // A parent outside the world counts as no parent, and the object becomes a root.
  if (parent && parent->InWorld()) {
    parent->AddChild(std::move(object));
  } else {
    AddRoot(std::move(object));
  }
  return raw;
}

namespace {
// Copies the tree and fills `map` on the way. References in the copies are not corrected here;
// InstantiateAt does that once the map is complete.
std::shared_ptr<Object> CloneTree(const Object& source, CloneMap& map) {
  auto copy = std::make_shared<Object>(source.Name());
  copy->SetTag(source.Tag());
  copy->SetLayer(source.Layer());
  copy->SetLocalPosition(source.LocalPosition());
  copy->SetLocalRotation(source.LocalRotation());
  copy->SetLocalScale(source.LocalScale());
  // Uses the object's own flag, not its state in the hierarchy, so a child under an inactive
  // parent keeps its own setting.
  if (!source.ActiveSelf()) copy->SetActive(false);
  map.objects[&source] = copy;
  for (auto& component : source.Components()) {
    std::shared_ptr<Component> clone = component->Clone();
    map.components[component.get()] = clone;
    copy->Attach(clone);
  }
  for (auto& child : source.Children()) {
    std::shared_ptr<Object> childCopy = CloneTree(*child, map);
    childCopy->SetParent(copy.get(), false);
  }
  return copy;
}
}  // namespace

Object* Engine::Instantiate(const Object& source, Object* parent) {
  return InstantiateAt(source, parent, nullptr);
}

Object* Engine::Instantiate(const Object& source, Object* parent, Vec2 worldPosition) {
  return InstantiateAt(source, parent, &worldPosition);
}

// The order matters: copy, remap references, link into the world, place, register, then run hooks.
// The first hook thus meets a complete tree whose references already lead to the copy.
Object* Engine::InstantiateAt(const Object& source, Object* parent, const Vec2* worldPosition) {
  CloneMap map;
  std::shared_ptr<Object> copy = CloneTree(source, map);
  RemapVisitor remap(map);
  ForEachInTree(*copy, [&](Object& o) {
    for (auto& component : o.Components()) component->Reflect(remap);
  });
  Object* raw = copy.get();
  if (parent && parent->InWorld()) {
    parent->AddChild(copy);
  } else {
    AddRoot(copy);
  }
  // Placed before its hooks run, so colliders and show hooks see the copy where it stands.
  if (worldPosition) raw->SetPosition(*worldPosition);
  // The whole tree is registered before any hook runs. If the copy or an ancestor is inactive, the
  // hooks wait until it is activated.
  EnterWorld(*raw);
  if (raw->ActiveInHierarchy()) ObjectActivated(*raw);
  return raw;
}

// Finds the first match, roots in order and parents before children, and includes inactive
// objects. The walk cannot be stopped early, so the test on `found` keeps later duplicates from
// replacing the first.
Object* Engine::FindObject(std::string_view name) const {
  Object* found = nullptr;
  for (auto& root : _roots) {
    ForEachInTree(*root, [&](Object& o) {
      if (!found && o.Name() == name) found = &o;
    });
    if (found) return found;
  }
  return nullptr;
}

void Engine::AddRoot(std::shared_ptr<Object> object) {
  // DestroyNow takes an object without a parent to be a root, so the link must be cleared.
  object->_parent = nullptr;
  _roots.push_back(std::move(object));
}

std::shared_ptr<Object> Engine::DetachRoot(Object* object) {
  for (auto it = _roots.begin(); it != _roots.end(); ++it) {
    if (it->get() == object) {
      // Holds the object across the erase, which may drop the last other owner. Null is returned
      // when the object is not a root.
      std::shared_ptr<Object> kept = *it;
      _roots.erase(it);
      return kept;
    }
  }
  return nullptr;
}

// Gives out creation order as it walks, an object's components before those of its children.
// Updates later run in this order.
void Engine::EnterWorld(Object& object) {
  ForEachInTree(object, [&](Object& o) {
    o._engine = this;
    for (auto& component : o.Components()) {
      component->_order = ++_lastOrder;
      _allComponents.push_back(component);
      Track(*component);
    }
  });
}

// Keeps short lists of cameras and canvases so that finding them needs no search of the world. The
// owner is held weakly beside the component, so its lifetime can be tested before it is used.
void Engine::Track(Component& component) {
  std::vector<Tracked>* list = dynamic_cast<Camera*>(&component)   ? &_cameras
                               : dynamic_cast<Canvas*>(&component) ? &_canvases
                                                                   : nullptr;
  if (list) {
    list->push_back({component.weak_from_this(), component.GetObject().weak_from_this()});
  }
}

std::vector<Camera*> Engine::FindCameras() const {
  std::vector<Camera*> cameras;
  // The cast holds because Track puts nothing but cameras into this list.
  for (Component* c : ActiveInSceneOrder(_cameras)) cameras.push_back(static_cast<Camera*>(c));
  return cameras;
}

std::vector<Canvas*> Engine::FindCanvases() const {
  std::vector<Canvas*> canvases;
  for (Component* c : ActiveInSceneOrder(_canvases)) canvases.push_back(static_cast<Canvas*>(c));
  return canvases;
}

// The order of FindComponents: roots in order, each tree depth first, an object's components
// before its children's.
std::vector<Component*> Engine::ActiveInSceneOrder(std::vector<Tracked>& tracked) const {
  // Expired entries are cleared out here, on lookup, so destroying a component need not touch the
  // lists.
  std::erase_if(tracked, [](const Tracked& t) { return t.component.expired(); });
  struct Placed {
    std::vector<std::size_t> position;
    Component* component;
  };
  std::vector<Placed> placed;
  for (const Tracked& t : tracked) {
    std::shared_ptr<Object> object = t.object.lock();
    std::shared_ptr<Component> component = t.component.lock();
    if (!object || !component || !object->ActiveInHierarchy()) continue;
    Placed entry{{}, component.get()};
    if (ScenePosition(*component, *object, entry.position)) placed.push_back(std::move(entry));
  }
  // Positions compare as sequences, number by number from the root index down.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.position < b.position; });
  std::vector<Component*> ordered;
  for (const Placed& entry : placed) ordered.push_back(entry.component);
  return ordered;
}

// Root index, child index + 1 down to the object, 0, component index: an object's components
// sort before its children's. False when the component has left its object or the object has
// left the scene.
bool Engine::ScenePosition(const Component& component, const Object& object,
                           std::vector<std::size_t>& position) const {
  // Gives the list's size when the item is absent, which the callers below test for.
  auto indexIn = [](const auto& list, const void* item) {
    auto at = std::find_if(list.begin(), list.end(),
                           [item](const auto& entry) { return entry.get() == item; });
    return static_cast<std::size_t>(at - list.begin());
  };
  const auto& components = object.Components();
  std::size_t slot = indexIn(components, &component);
  if (slot == components.size()) return false;
  // Built from the component upwards and reversed at the end. Component 1 of the first child of
  // root 2 pushes 1, 0, 1, 2 and becomes {2, 1, 0, 1}. The root's own first component is {2, 0, 0}
  // and sorts before it; adding 1 to child indexes keeps 0 free for this.
  position.push_back(slot);
  position.push_back(0);
  const Object* node = &object;
  for (; node->Parent(); node = node->Parent()) {
    const auto& siblings = node->Parent()->Children();
    std::size_t index = indexIn(siblings, node);
    if (index == siblings.size()) return false;
    position.push_back(index + 1);
  }
  std::size_t root = indexIn(_roots, node);
  if (root == _roots.size()) return false;
  position.push_back(root);
  std::reverse(position.begin(), position.end());
  return true;
}

// For a component added to an object already in the world. On an inactive object it is only
// registered, and ObjectActivated runs OnCreate later.
void Engine::ComponentAttached(Component& component) {
  component._order = ++_lastOrder;
  _allComponents.push_back(component.weak_from_this());
  Track(component);
  Object& object = component.GetObject();
  if (!object.ActiveInHierarchy()) return;
  // Set before the hook, so an activation caused by OnCreate does not create it twice.
  component._created = true;
  component.OnCreate();
  ShowComponent(component);
}

void Engine::ComponentEnabled(Component& component) {
  ShowComponent(component);
}

// May be called repeatedly: it acts only when the component goes from hidden to active and
// enabled. OnStart is queued, not run, and _startQueued keeps a component that is hidden and shown
// again before its start from being queued twice.
void Engine::ShowComponent(Component& component) {
  if (component._shown || !component.IsActiveAndEnabled()) return;
  component._shown = true;
  component.OnShown();
  if (!component._started && !component._startQueued) {
    component._startQueued = true;
    _startQueue.push_back(component.weak_from_this());
  }
}

void Engine::HideComponent(Component& component) {
  // Routines stop even if the component was never shown. Delayed calls are left to run.
  _routines.StopOwnedBy(&component);
  if (!component._shown) return;
  component._shown = false;
  component.OnHidden();
}

// Runs parents before children. OnCreate needs only an active object, so disabled components get
// it too, while ShowComponent leaves them hidden.
void Engine::ObjectActivated(Object& object) {
  if (!object.ActiveInHierarchy()) return;
  auto components = object.Components();
  for (auto& component : components) {
    // A hook may have deactivated the object again; the rest then waits for the next activation.
    if (!object.ActiveInHierarchy()) return;
    if (!component->_created) {
      component->_created = true;
      component->OnCreate();
    }
    ShowComponent(*component);
  }
  auto children = object.Children();
  for (auto& child : children) {
    // A child switched off itself is skipped with its whole branch, which waits for its own
    // activation.
    if (child->ActiveSelf()) ObjectActivated(*child);
  }
}

void Engine::ObjectDeactivated(Object& object) {
  auto components = object.Components();
  for (auto& component : components) HideComponent(*component);
  auto children = object.Children();
  for (auto& child : children) {
    // A branch under an inactive child is already hidden, so there is nothing to do there.
    if (child->ActiveSelf()) ObjectDeactivated(*child);
  }
}

// Destruction waits for the end of the frame; an object that has gone by then is skipped.
void Engine::QueueDestroy(Object& object) {
  _pendingDestroy.push_back(object.weak_from_this());
}

void Engine::SetSurvivor(Object& object) {
  // The mark goes on the root because ActivateScene looks only at roots, so the whole tree
  // survives a scene change.
  object.Root()._survivor = true;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its builder.
  _sceneBuilders[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
  return _sceneBuilders.contains(name);
}

// Switches at once: the old scene's objects are destroyed and the new ones built before this
// returns.
bool Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Unknown scene '" + name + "'");
    return false;
  }
  ActivateScene(name);
  return true;
}

// The returned handle is shared with the queue, where ProcessSceneLoads advances it. An unknown
// name gives null.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name, bool allowActivation) {
  if (!HasScene(name)) {
    Log::Error("Unknown scene '" + name + "'");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>(name, allowActivation);
  _sceneLoads.push_back(load);
  return load;
}

void Engine::ActivateScene(const std::string& name) {
  // A copy, because DestroyNow removes entries from _roots.
  auto roots = _roots;
  for (auto& root : roots) {
    if (!root->_survivor) DestroyNow(*root);
  }
  // Set before the builder runs, so the builder already sees the new scene as active. The lookup
  // below throws for an unknown name, which both callers rule out first.
  _activeScene = name;
  _sceneBuilders.at(name)(*this);
  onSceneActivated.Raise(name);
}

// The order of these steps is a contract. Starts come before physics and updates, so nothing
// updates unstarted. Queued destroys follow rendering and the end-of-frame routines, so a doomed
// object lasts out its frame. Scene loads come last, leaving the new scene's OnStart hooks to the
// next frame.
void Engine::Frame(float realSeconds) {
  _time.BeginFrame(realSeconds);
  ProcessPlatformEvents();
  RunStartHooks();
  RunFixedSteps();
  DispatchPointer();
  RunUpdates();
  _routines.ResumeDue();
  _calls.RunDue();
  _tweens.Advance(_time.DeltaTime(), _time.UnscaledDeltaTime());
  _audio.Update(_time.UnscaledDeltaTime());
  if (_render) _render();
  _routines.ResumeEndOfFrame();
  ProcessPendingDestroys();
  ProcessSceneLoads();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame(Time::HEADLESS_DELTA_TIME);
}

void Engine::ProcessPlatformEvents() {
  _input.BeginFrame();
  // Taken out before handlers run, so a state queued by a handler waits for the next frame. States
  // equal to the current one raise nothing.
  auto states = std::move(_queuedAppStates);
  _queuedAppStates.clear();
  for (AppState state : states) {
    if (state == _appState) continue;
    _appState = state;
    onAppStateChanged.Raise(state);
  }
  _assets.DeliverCompleted();
}

void Engine::RunStartHooks() {
  // A start hook may create or show further components. They join a fresh queue and are started by
  // another turn, still ahead of this frame's updates.
  while (!_startQueue.empty()) {
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& weak : queue) {
      std::shared_ptr<Component> component = weak.lock();
      if (!component) continue;
      // Cleared before the checks, so a component hidden by now can be queued again when it is
      // next shown.
      component->_startQueued = false;
      if (component->_started || !component->IsActiveAndEnabled()) continue;
      component->_started = true;
      AddUpdater(*component);
      component->OnStart();
    }
  }
}

void Engine::RunFixedSteps() {
  _fixedAccumulator += _time.DeltaTime();
  int steps = 0;
  // The small tolerance keeps rounding from delaying a step that is due. Time short of a full step
  // stays in the accumulator for the next frame.
  while (_fixedAccumulator + 1e-6f >= Time::FIXED_DELTA_TIME) {
    _fixedAccumulator -= Time::FIXED_DELTA_TIME;
    // With 12 steps due, 8 run; the ninth turn clears the accumulator and ends the loop.
    if (++steps > MAX_FIXED_STEPS_PER_FRAME) {
      _fixedAccumulator = 0;
      break;
    }
    _physics.FixedStep(Time::FIXED_DELTA_TIME);
  }
}

void Engine::DispatchPointer() {
  // The interface sees the pointer first, and a press over it reaches no object in the world.
  bool overUi = _ui.HandlePointer();
  auto notify = [](Object& object, void (Component::*hook)()) {
    auto components = object.Components();
    for (auto& component : components) {
      if (component->IsActiveAndEnabled()) ((*component).*hook)();
    }
  };
  if (_input.PointerPressedThisFrame()) {
    // A new press ends any earlier hold. Presses, drags and releases are never sent in the same
    // frame, since this branch returns.
    _pointerCapture.reset();
    Camera* camera = Camera::Main(*this);
    Object* target = nullptr;
    if (!overUi && camera) {
      target =
          _physics.PointerTargetAt(camera->PointerWorldPosition(_input), [](const Object& object) {
            const auto& components = object.Components();
            return std::any_of(components.begin(), components.end(), [](const auto& component) {
              return component->IsActiveAndEnabled() && component->TakesPointer();
            });
          });
    }
    if (target) {
      // Held weakly, so destroying the object ends the gesture quietly.
      _pointerCapture = target->weak_from_this();
      notify(*target, &Component::OnPointerPress);
    }
    return;
  }
  std::shared_ptr<Object> captured = _pointerCapture.lock();
  if (!captured) return;
  if (_input.PointerReleasedThisFrame()) {
    _pointerCapture.reset();
    notify(*captured, &Component::OnPointerRelease);
  } else if (_input.PointerHeld()) {
    notify(*captured, &Component::OnPointerDrag);
  }
}

// Only started components update, so they join the list as they start, in creation order.
void Engine::AddUpdater(Component& component) {
  if (component._updatesNothing) return;
  // Finds the place by creation order, so a late starter is not just appended: order 7 joining 2,
  // 5, 9 goes in before 9.
  auto at = std::upper_bound(
      _updaters.begin(), _updaters.end(), component._order,
      [](std::uint64_t order, const Updater& updater) { return order < updater.order; });
  _updaters.insert(at, {component.weak_from_this(), component._order});
}

// Components that are gone or whose update does nothing leave the list as they are met. Nothing
// joins it meanwhile: components start only before the updates.
void Engine::RunUpdates() {
  // Compacts the list while running it. If the second of three entries is gone, the third moves to
  // slot 1 and the list is cut to two. Disabled components keep their place but are not called.
  // The locked pointer keeps a component alive through its own update.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _updaters.size(); ++i) {
    std::shared_ptr<Component> component = _updaters[i].component.lock();
    if (!component || component->_updatesNothing) continue;
    if (kept != i) _updaters[kept] = std::move(_updaters[i]);
    ++kept;
    if (component->IsActiveAndEnabled()) component->OnUpdate();
  }
  _updaters.resize(kept);
  // Released components keep their memory while a weak reference remains.
  if (_allComponents.size() > 2 * _allComponentsCompactedSize + 64) CompactAllComponents();
}

void Engine::CompactAllComponents() {
  std::erase_if(_allComponents, [](const std::weak_ptr<Component>& c) { return c.expired(); });
  // The size left here sets the next threshold: after compacting to 100 entries, the next pass
  // waits until there are more than 264, so the cost stays small per component added.
  _allComponentsCompactedSize = _allComponents.size();
}

void Engine::ProcessPendingDestroys() {
  // An OnDestroyed hook may queue more objects; they are destroyed in a further turn of this same
  // call.
  while (!_pendingDestroy.empty()) {
    auto pending = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto& weak : pending) {
      if (std::shared_ptr<Object> object = weak.lock()) DestroyNow(*object);
    }
  }
}

void Engine::DestroyNow(Object& object) {
  // Keeps the object alive until the end, since detaching it may release its last owner.
  std::shared_ptr<Object> keep = object.shared_from_this();
  // Comes first, while the tree still reads as active, so OnHidden runs before OnDestroyed.
  if (object.ActiveInHierarchy()) ObjectDeactivated(object);
  ForEachInTree(object, [&](Object& o) {
    o._destroyPending = true;
    auto components = o.Components();
    for (auto& component : components) {
      // Hiding skipped inactive branches, so their routines are stopped here. OnDestroyed goes
      // only to components that had OnCreate.
      _routines.StopOwnedBy(component.get());
      if (component->_created) component->OnDestroyed();
    }
  });
  // Detached only after the hooks, which therefore still see the object in its place.
  if (Object* parent = object.Parent()) {
    parent->DetachChild(&object);
  } else {
    DetachRoot(&object);
  }
  // Release the components now, so that every reference to them reads absent even if something
  // still holds the object itself.
  ForEachInTree(object, [](Object& o) { o.ReleaseComponents(); });
  keep->_children.clear();
}

// All loads gain progress together, but only the front one can activate, at most one a frame. A
// front load that is not allowed to activate holds back those behind it.
void Engine::ProcessSceneLoads() {
  for (auto& load : _sceneLoads) {
    load->_progress =
        std::min(SCENE_READY_PROGRESS, load->_progress + SCENE_LOAD_PROGRESS_PER_FRAME);
  }
  if (_sceneLoads.empty()) return;
  std::shared_ptr<SceneLoad> front = _sceneLoads.front();
  if (front->_progress < SCENE_READY_PROGRESS || !front->_allowActivation) return;
  // Removed before activation, because the builder or a listener may queue another load and change
  // the list.
  _sceneLoads.erase(_sceneLoads.begin());
  ActivateScene(front->_sceneName);
  front->_progress = 1;
  front->_done = true;
}

void Engine::Quit() {
  // The count is fixed and entries are reached by index, because a quit hook may add components
  // and move the list's storage. Those added then are not notified.
  std::size_t count = _allComponents.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (auto component = _allComponents[i].lock(); component && component->_created) {
      component->OnAppQuit();
    }
  }
}

}  // namespace engine
