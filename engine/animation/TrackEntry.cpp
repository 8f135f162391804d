#include "engine/animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times summed in float fall a hair short of a round duration; this much counts as there.
constexpr float END_TOLERANCE = 1e-5f;

}  // namespace

float TrackEntry::AnimationTime() const {
  if (!_loop) return std::min(_trackTime, _duration);
  return std::fmod(_trackTime, _duration);
}

int TrackEntry::AdvanceTime(float seconds) {
  if (IsComplete()) return 0;
  _trackTime += std::max(seconds, 0.0f);
  if (!_loop) {
    if (_trackTime + END_TOLERANCE < _duration) return 0;
    _trackTime = _duration;
    _completions = 1;
    return 1;
  }
  // Counted from the total, so float drift never adds or drops a period.
  int periods = static_cast<int>(std::floor((_trackTime + END_TOLERANCE) / _duration));
  int crossed = periods - _completions;
  _completions = periods;
  return crossed;
}

}  // namespace engine
