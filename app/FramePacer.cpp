/*
 * Tells the game how long each frame lasts and, when throttled, waits until that time has passed.
 * BeginFrame stamps the start that EndFrame measures from, so they are called in pairs.
 */
#include "app/FramePacer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.h"

namespace App {

FramePacer::FramePacer(bool fixedStep, bool throttle)
    : _fixedStep(fixedStep),
      _throttle(throttle),
      _frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FramePacer::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / _frequency;
}

float FramePacer::BeginFrame() {
  _frameStart = Now();
  // The first frame has no predecessor (_previousStart is still -1) and counts as 1/60 s.
  double elapsed = _previousStart < 0 ? FRAME_SECONDS : _frameStart - _previousStart;
  _previousStart = _frameStart;
  if (_fixedStep) return engine::Time::HEADLESS_DELTA_TIME;
  return static_cast<float>(std::clamp(elapsed, 0.0, LONGEST_FRAME));
}

void FramePacer::EndFrame(int targetFrameRate) {
  if (!_throttle) return;
  const double frame = targetFrameRate > 0 ? 1.0 / targetFrameRate : FRAME_SECONDS;
  // Negative after a slow frame: nothing is waited for, and the lost time is not made up later.
  double left = frame - (Now() - _frameStart);
  // SDL_Delay sleeps whole milliseconds and may oversleep by one; spin the last stretch.
  if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.0015) * 1000));
  while (Now() - _frameStart < frame) SDL_Delay(0);
}

}  // namespace App
