#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/GameUtils.h"

namespace Core {

// Base of a component that exists once for the whole run and survives every scene change:
//   class Loading : public engine::ComponentOf<Loading, Core::DontDestroy<Loading>> {
//    public:
//     static constexpr const char* TYPE_NAME = "Loading";
//     void Init() override;
//   };
// The first T created registers itself, marks its object to survive scene changes and runs
// Init; a later one, while that one lives, removes its whole object without running Init.
// Instance() never returns null: it finds or creates the instance on first use. T provides
// TYPE_NAME, the name of the object made for it.
template <class T>
class DontDestroy : public engine::Component {
 public:
  // The one instance: the registered one, else the first active T in the loaded scenes, else a
  // new object named T::TYPE_NAME carrying a new T. Precondition: an engine is current.
  static T* Instance() {
    if (GameUtils::IsLive(_instance)) return _instance.Get();
    for (T* found : engine::Engine::Current().FindComponents<T>()) {
      if (found->GetObject().IsDestroyPending()) continue;
      _instance = engine::Ref<T>(found);
      return found;
    }
    engine::Object* object = engine::Engine::Current().CreateObject(T::TYPE_NAME);
    // Creation registers the new component (OnCreate below runs inside AddComponent).
    return object->AddComponent<T>();
  }

  void OnCreate() final {
    if (GameUtils::RegisterSurvivor(_instance, static_cast<T&>(*this))) Init();
  }

  // Runs once, at the creation of the instance that registers. Overrides call the base first.
  virtual void Init() {}

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Core
