#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/GameUtils.h"

namespace Core {

// Base of a component that exists once per scene:
//   class UiSkin : public engine::ComponentOf<UiSkin, Core::Singleton<UiSkin>> { ... };
// The first T created registers itself as the Instance; a later one, while that one lives,
// removes its whole object. The instance is not kept across scene changes: once its scene is
// unloaded Instance() is null until the next scene's T registers. Derived classes do their set-up
// in OnStart (creation is taken by the registration), which a removed duplicate never reaches.
template <class T>
class Singleton : public engine::Component {
 public:
  // The scene's instance, or null.
  static T* Instance() { return _instance.Get(); }

  void OnCreate() final {
    if (GameUtils::IsLive(_instance)) {
      GameUtils::RemoveDuplicate(GetObject());
      return;
    }
    _instance = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Core
