/*
 * Owns the tweens, numbers them and advances them in start order. Ending a tween only clears its
 * running flag; RemoveEnded erases it later, and does nothing while _walkDepth is above 0.
 * Callbacks can therefore start or kill tweens in the middle of a walk, and the outermost walk
 * clears up when it finishes.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

template <class T>
T& TweenManager::Start(std::unique_ptr<T> tween) {
  T& started = *tween;
  // The first id is 1, since 0 marks an unset handle. The cast is needed because _handle is
  // private to Tween, whose friendship does not reach through a derived type.
  static_cast<Tween&>(started)._handle = TweenHandle{++_lastId};
  _tweens.push_back(std::move(tween));
  return started;
}

PathTween& TweenManager::MovePath(Object& target, std::vector<Vec2> points, float duration) {
  return Start(std::make_unique<PathTween>(target, std::move(points), duration));
}

FadeTween& TweenManager::Fade(SpriteRenderer& sprite, float toAlpha, float duration) {
  return Start(std::make_unique<FadeTween>(sprite, toAlpha, duration));
}

FloatTween& TweenManager::To(FloatTween::Getter getter, FloatTween::Setter setter, float to,
                             float duration) {
  return Start(std::make_unique<FloatTween>(std::move(getter), std::move(setter), to, duration));
}

void TweenManager::Advance(float scaledDelta, float realDelta) {
  // Walk by index over the tweens present now: callbacks may append (those wait for the next
  // frame) and end tweens, but nothing is erased until the walk is over.
  ++_walkDepth;
  std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This reference survives a callback that appends: growing the vector moves the pointers, not
    // the tweens they own.
    Tween& tween = *_tweens[i];
    tween.Advance(tween.UsesRealTime() ? realDelta : scaledDelta);
  }
  --_walkDepth;
  RemoveEnded();
}

void TweenManager::Kill(TweenHandle handle) {
  if (Tween* tween = Find(handle)) tween->Kill();
  // From inside a callback this erases nothing; the walk under way does it at its end.
  RemoveEnded();
}

void TweenManager::KillAll(bool complete) {
  ++_walkDepth;
  if (complete) {
    std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) _tweens[i]->Complete();
  }
  // Also reaches the tweens that completions appended beyond `count`, which the loop above left
  // out.
  for (auto& tween : _tweens) tween->Kill();
  --_walkDepth;
  RemoveEnded();
}

bool TweenManager::IsActive(TweenHandle handle) const {
  const Tween* tween = Find(handle);
  return tween && tween->IsRunning();
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(
      _tweens.begin(), _tweens.end(), [](const auto& tween) { return tween->IsRunning(); }));
}

Tween* TweenManager::Find(TweenHandle handle) const {
  if (!handle.IsSet()) return nullptr;
  for (const auto& tween : _tweens) {
    if (tween->Handle() == handle) return tween.get();
  }
  return nullptr;
}

void TweenManager::RemoveEnded() {
  if (_walkDepth > 0) return;
  std::erase_if(_tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

}  // namespace engine
