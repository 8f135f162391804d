#pragma once

#include <functional>
#include <string>

namespace engine {

// One animation playing on a track of an AnimationState. The pointer SetAnimation returns stays
// valid until the track is given another animation or cleared; keep it no longer than that.
//
// onComplete runs when a non-looping animation reaches its duration (once; the figure then holds
// its last pose), and at the end of every period of a looping one. It may set a new animation or
// clear the tracks.
class TrackEntry {
 public:
  TrackEntry(std::string animation, float duration, bool loop)
      : _animation(std::move(animation)), _duration(duration), _loop(loop) {}

  std::function<void()> onComplete;

  [[nodiscard]] const std::string& Animation() const { return _animation; }
  [[nodiscard]] float Duration() const { return _duration; }
  [[nodiscard]] bool Loop() const { return _loop; }
  // Seconds since it started (keeps growing while it loops; stops at the end otherwise).
  [[nodiscard]] float TrackTime() const { return _trackTime; }
  // Seconds into the current period: what the pose shows.
  [[nodiscard]] float AnimationTime() const;
  // A non-looping animation that has reached its end.
  [[nodiscard]] bool IsComplete() const { return !_loop && _completions > 0; }

  // Adds `seconds` and returns how many completions that crossed (0 or 1 unless looping).
  int AdvanceTime(float seconds);

 private:
  std::string _animation;
  float _duration;
  bool _loop;
  float _trackTime = 0;
  int _completions = 0;
};

}  // namespace engine
