#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"

namespace Core {

// Small helpers shared by every part of the game. Precondition for all: an engine is current.
class GameUtils {
 public:
  static constexpr const char* NO_NETWORK_MESSAGE = "Error. Check internet connection!";
  static constexpr float SCALE_AND_COLOR_SECONDS = 0.1f;

  // The last main camera fetched by MainCam.
  static inline engine::Ref<engine::Camera> cam;

  // The engine's main camera, looked up afresh on every call; null when there is none.
  static engine::Camera* MainCam();
  // False, with a log line, when the platform reports the network unreachable.
  static bool IsConnectionNetwork();
  // Tints the sprite drawn by `self`; nothing when it draws none.
  static void SetColor(engine::Object& self, engine::Color color);
  // Sets `self`'s scale at once, then tweens the colour of its UI image or label to `color` over
  // SCALE_AND_COLOR_SECONDS.
  static void SetScaleAndColor(engine::Object& self, engine::Vec2 scale, engine::Color color);

  // A single-instance reference that still counts: its target lives and is not being destroyed.
  template <class T>
  static bool IsLive(const engine::Ref<T>& ref) {
    T* target = ref.Get();
    return target && !target->GetObject().IsDestroyPending();
  }
  // Removes a duplicate single instance: hidden at once, so that none of its hooks run any
  // more, and destroyed at the end of the frame.
  static void RemoveDuplicate(engine::Object& object);
  // The creation step of a single instance kept for the whole run: the first `candidate`
  // registers in `instance` and survives scene changes (true); a later one, while that one
  // lives, is removed (false).
  template <class T>
  static bool RegisterSurvivor(engine::Ref<T>& instance, T& candidate) {
    if (IsLive(instance)) {
      if (instance.Get() != &candidate) RemoveDuplicate(candidate.GetObject());
      return false;
    }
    candidate.GetObject().MarkSurvivor();
    instance = engine::Ref<T>(&candidate);
    return true;
  }
};

}  // namespace Core
