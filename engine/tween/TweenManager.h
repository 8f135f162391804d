#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/tween/FadeTween.h"
#include "engine/tween/FloatTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class SpriteRenderer;

// Runs every tween of the engine once per frame (Advance, frame step 7), in the order they were
// started. Starting returns the new tween for set-up in the same statement:
//
//   _walk = tweens.MovePath(obj, points, 1.0f).SetEase(Ease::Linear)
//               .OnComplete([this] { Arrive(); }).Handle();
//
// (OnWaypoint belongs to the path tween, so call it before the base setters.) Durations are in
// seconds; a duration of 0 or less ends at the first advance.
//
// Callbacks may start, kill or kill-all tweens freely. A tween started during Advance has its
// first advance in the next frame. Tweens keep running while their object is inactive; a tween
// whose target is destroyed ends silently.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Called by the engine each frame with the scaled and the real frame time.
  void Advance(float scaledDelta, float realDelta);

  PathTween& MovePath(Object& target, std::vector<Vec2> points, float duration);
  FadeTween& Fade(SpriteRenderer& sprite, float toAlpha, float duration);
  FloatTween& To(FloatTween::Getter getter, FloatTween::Setter setter, float to, float duration);

  // Ends the tween where it is, without its completion. Unknown or finished handles are ignored.
  void Kill(TweenHandle handle);
  // Ends every tween. With `complete`, each first jumps to its end (remaining waypoints
  // reported) and runs its completion, in start order. Either way nothing runs afterwards:
  // tweens that completion callbacks start during the call are ended too, without completing,
  // so a cycle chained by completions stops here.
  void KillAll(bool complete);

  [[nodiscard]] bool IsActive(TweenHandle handle) const;
  // Running tweens, for diagnostics and tests.
  [[nodiscard]] std::size_t ActiveCount() const;

 private:
  template <class T>
  T& Start(std::unique_ptr<T> tween);
  [[nodiscard]] Tween* Find(TweenHandle handle) const;
  void RemoveEnded();

  std::vector<std::unique_ptr<Tween>> _tweens;
  std::uint64_t _lastId = 0;
  int _walkDepth = 0;
};

}  // namespace engine
