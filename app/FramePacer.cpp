#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

#include "engine/core/Time.h"

namespace App {

FramePacer::FramePacer(bool fixedStep, bool throttle)
    : _fixedStep(fixedStep), _throttle(throttle) {}

float FramePacer::BeginFrame() {
  Clock::time_point now = Clock::now();
  double elapsed =
      _started ? std::chrono::duration<double>(now - _frameStart).count() : FRAME_SECONDS;
  _frameStart = now;
  _started = true;
  if (_fixedStep) return engine::Time::HEADLESS_DELTA_TIME;
  return static_cast<float>(std::clamp(elapsed, 0.0, LONGEST_FRAME));
}

void FramePacer::EndFrame(int targetFrameRate) {
  if (!_throttle) return;
  const double frame = targetFrameRate > 0 ? 1.0 / targetFrameRate : FRAME_SECONDS;
  // The kernel's high-resolution timer wakes within tens of microseconds of the deadline, so
  // sleeping to it is as exact as spinning without burning the core.
  std::this_thread::sleep_until(_frameStart + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(frame)));
}

}  // namespace App
