/*
 * Runs one tween's clock and the order of its hooks: Begin on the first advance, then the eased
 * value, onUpdate and finally onComplete. Any callback may end the tween, so Advance stops as soon
 * as Apply returns false or _running is cleared.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times summed in float fall a hair short of a round duration; this much counts as there.
constexpr float END_TOLERANCE = 1e-5f;

}  // namespace

Tween::Tween(float duration) : _duration(std::max(duration, 0.0f)) {}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  return *this;
}

Tween& Tween::SetRealTime(bool useRealTime) {
  _useRealTime = useRealTime;
  return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
  _onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  _onComplete = std::move(callback);
  return *this;
}

bool Tween::EnsureBegun() {
  if (!TargetAlive()) {
    Kill();
    return false;
  }
  if (!_begun) {
    _begun = true;
    Begin();
  }
  return true;
}

void Tween::Advance(float seconds) {
  if (!_running || !EnsureBegun()) return;
  _elapsed = std::min(_elapsed + std::max(seconds, 0.0f), _duration);
  bool atEnd = _elapsed + END_TOLERANCE >= _duration;
  if (atEnd) _elapsed = _duration;
  // A duration of 0 is at its end on the first advance, so it is never divided by.
  float progress = atEnd ? 1 : _elapsed / _duration;
  if (!Apply(Easing::Evaluate(_ease, progress))) return;
  if (_onUpdate) {
    _onUpdate();
    if (!_running) return;
  }
  if (atEnd) Finish();
}

void Tween::Complete() {
  if (!_running || !EnsureBegun()) return;
  _elapsed = _duration;
  if (Apply(1)) Finish();
}

void Tween::Finish() {
  // Cleared before the callback, so a KillAll with completion made from onComplete cannot complete
  // this tween again.
  _running = false;
  if (_onComplete) _onComplete();
}

}  // namespace engine
