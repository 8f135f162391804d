#pragma once

#include <functional>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager;

// One running animation of a value over `duration` seconds, owned by the TweenManager. Set it up
// in the statement that creates it (the setters chain) and keep its Handle, not the reference:
// the manager frees a tween once it ends.
//
// Each frame (engine step 7) a running tween advances by scaled time (real time with
// SetRealTime), applies its eased value, then calls onUpdate; on reaching the end it calls
// onComplete once. The first advance takes the start value from the target (a path starts from
// where the object then is). A tween whose target has been destroyed ends silently, with no
// callback. Tweens keep running on inactive objects.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetRealTime(bool useRealTime);
  Tween& OnUpdate(Callback callback);
  Tween& OnComplete(Callback callback);

  [[nodiscard]] TweenHandle Handle() const { return _handle; }
  [[nodiscard]] float Duration() const { return _duration; }
  [[nodiscard]] float Elapsed() const { return _elapsed; }
  [[nodiscard]] bool IsRunning() const { return _running; }
  [[nodiscard]] bool UsesRealTime() const { return _useRealTime; }

 protected:
  explicit Tween(float duration);

  // Whether the animated thing still exists.
  [[nodiscard]] virtual bool TargetAlive() const = 0;
  // Reads the start value, at the first advance.
  virtual void Begin() = 0;
  // Applies eased progress `eased` (0..1). Returns false if a callback it ran ended the tween.
  virtual bool Apply(float eased) = 0;

 private:
  friend class TweenManager;

  // Moves the tween on by `seconds`, running its callbacks.
  void Advance(float seconds);
  // Jumps to the end and runs the completion (kill-all with completion).
  void Complete();
  // Ends without callbacks.
  void Kill() { _running = false; }
  bool EnsureBegun();
  void Finish();

  TweenHandle _handle;
  float _duration;
  float _elapsed = 0;
  Ease _ease = Easing::DEFAULT;
  bool _useRealTime = false;
  bool _begun = false;
  bool _running = true;
  Callback _onUpdate;
  Callback _onComplete;
};

}  // namespace engine
