#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/AppIdentity.h"
#include "engine/util/Random.h"

namespace engine {

class Camera;
class Canvas;
class Collider;

// The running game world: the scene's object trees, the frame loop and every engine facility.
// One Engine is current at a time (Engine::Current), which static game facades use.
//
// Frame order, fixed:
//  1. queued platform events -> input state and app state; finished asset loads are delivered;
//  2. before-first-frame hooks of every component waiting for one (repeated until none waits);
//  3. fixed steps of 0.02 s scaled time (physics, then trigger hooks);
//  4. pointer: UI first, then press/drag/release hooks on the collider under the pointer;
//  5. per-frame updates, in creation order;
//  6. routines whose wait is over, then delayed calls that are due;
//  7. tweens;
//  8. audio, then render;
//  9. routines waiting for the end of the frame;
// 10. pending destroys, then a held scene activation if allowed.
class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;
  enum class AppState { Foreground, Background };

  explicit Engine(std::unique_ptr<KeyValueStore> store = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine constructed last and still alive. Precondition: one exists.
  static Engine& Current();
  static bool HasCurrent();

  // Objects.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // A deep copy of `source` (a template or a live object) as a child of `parent` (null: a
  // root), keeping the template's local transform. References inside the copied tree point into
  // the copy.
  Object* Instantiate(const Object& source, Object* parent = nullptr);
  Object* Instantiate(const Object& source, Object* parent, Vec2 worldPosition);
  [[nodiscard]] const std::vector<std::shared_ptr<Object>>& Roots() const { return _roots; }

  template <class T>
  [[nodiscard]] std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (auto& root : _roots) {
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
  }
  template <class T>
  [[nodiscard]] T* FindComponent(bool includeInactive = false) const {
    for (auto& root : _roots) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  // The cameras and canvases active in the loaded scenes, as FindComponents finds them. They are
  // looked up every frame, so the engine notes them as they enter the world instead of walking
  // the scene.
  [[nodiscard]] std::vector<Camera*> FindCameras() const;
  [[nodiscard]] std::vector<Canvas*> FindCanvases() const;
  // The first object in the loaded scenes with this name (active or not), or null.
  [[nodiscard]] Object* FindObject(std::string_view name) const;

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  [[nodiscard]] bool HasScene(const std::string& name) const;
  // Builds the first scene at once; used at start-up before the first frame.
  bool LoadScene(const std::string& name);
  // Starts loading `name`; null (and a log line) for an unknown scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name, bool allowActivation = true);
  [[nodiscard]] const std::string& ActiveSceneName() const { return _activeScene; }
  EventList<const std::string&> onSceneActivated;

  // Frames.
  void Frame(float realSeconds);
  // Headless: `count` frames of exactly 1/60 s.
  void RunFrames(int count);
  void SetRenderer(std::function<void()> render) { _render = std::move(render); }
  // Tells every component that the app is quitting.
  void Quit();

  // App state (focus). Queued by the platform, delivered at the start of the next frame.
  void QueueAppState(AppState state) { _queuedAppStates.push_back(state); }
  [[nodiscard]] AppState CurrentAppState() const { return _appState; }
  EventList<AppState> onAppStateChanged;

  // Screen size in pixels (the window, or the headless default 1080 x 1920).
  [[nodiscard]] Vec2 ScreenSize() const { return _screenSize; }
  void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }

  // Facilities.
  Time& GetTime() { return _time; }
  Input& GetInput() { return _input; }
  RoutineScheduler& Routines() { return _routines; }
  DelayedCalls& Calls() { return _calls; }
  PhysicsWorld& Physics() { return _physics; }
  TweenManager& Tweens() { return _tweens; }
  AssetLoader& Assets() { return _assets; }
  AudioSystem& Audio() { return _audio; }
  UiEventSystem& Ui() { return _ui; }
  KeyValueStore& Store() { return *_store; }
  void SetStore(std::unique_ptr<KeyValueStore> store);
  Random& GetRandom() { return _random; }
  AppIdentity& Identity() { return _identity; }

  // Called by objects and components; not for game code.
  void ComponentAttached(Component& component);
  void ComponentEnabled(Component& component);
  void ObjectActivated(Object& object);
  void ObjectDeactivated(Object& object);
  void QueueDestroy(Object& object);
  void SetSurvivor(Object& object);
  void AddRoot(std::shared_ptr<Object> object);
  std::shared_ptr<Object> DetachRoot(Object* object);

 private:
  void ProcessPlatformEvents();
  void RunStartHooks();
  void RunFixedSteps();
  void DispatchPointer();
  void RunUpdates();
  void AddUpdater(Component& component);
  void ProcessPendingDestroys();
  void ProcessSceneLoads();
  void ActivateScene(const std::string& name);
  void DestroyNow(Object& object);
  void ShowComponent(Component& component);
  void HideComponent(Component& component);
  void EnterWorld(Object& object);
  Object* InstantiateAt(const Object& source, Object* parent, const Vec2* worldPosition);
  void CompactAllComponents();
  // Components of a tracked type, each with its object (which may go first).
  struct Tracked {
    std::weak_ptr<Component> component;
    std::weak_ptr<Object> object;
  };
  void Track(Component& component);
  [[nodiscard]] std::vector<Component*> ActiveInSceneOrder(std::vector<Tracked>& tracked) const;
  [[nodiscard]] bool ScenePosition(const Component& component, const Object& object,
                                   std::vector<std::size_t>& position) const;

  Time _time;
  Input _input;
  RoutineScheduler _routines;
  DelayedCalls _calls;
  PhysicsWorld _physics;
  TweenManager _tweens;
  AssetLoader _assets;
  AudioSystem _audio;
  UiEventSystem _ui;
  std::unique_ptr<KeyValueStore> _store;
  Random _random;
  AppIdentity _identity;

  std::vector<std::shared_ptr<Object>> _roots;
  // Every component in the world, in creation order; `_updaters` holds those started that may
  // still have per-frame work, in the same order.
  struct Updater {
    std::weak_ptr<Component> component;
    std::uint64_t order = 0;
  };
  std::vector<std::weak_ptr<Component>> _allComponents;
  std::vector<Updater> _updaters;
  std::size_t _allComponentsCompactedSize = 0;
  std::uint64_t _lastOrder = 0;
  std::vector<std::weak_ptr<Component>> _startQueue;
  mutable std::vector<Tracked> _cameras;
  mutable std::vector<Tracked> _canvases;
  std::vector<std::weak_ptr<Object>> _pendingDestroy;
  std::map<std::string, SceneBuilder> _sceneBuilders;
  std::vector<std::shared_ptr<SceneLoad>> _sceneLoads;
  std::string _activeScene;
  std::vector<AppState> _queuedAppStates;
  AppState _appState = AppState::Foreground;
  std::function<void()> _render;
  std::weak_ptr<Object> _pointerCapture;
  Vec2 _screenSize{1080, 1920};
  float _fixedAccumulator = 0;
  Engine* _previousCurrent = nullptr;
};

}  // namespace engine
