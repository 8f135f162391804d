#pragma once

#include <chrono>

namespace App {

// The length of each frame. Scripted and counted runs (--script, --frames) advance exactly
// 1/60 s per frame whatever the wall clock says, so their pictures repeat; interactive runs use
// the real time since the previous frame. Either way frames are held to the game's target frame
// rate (60 per second when it names none), except in a screenshot run, which goes as fast as it
// can.
class FramePacer {
 public:
  static constexpr double FRAME_SECONDS = 1.0 / 60.0;
  // A stall (a dragged window, a breakpoint) counts as this much at most, so the game does not
  // leap ahead.
  static constexpr double LONGEST_FRAME = 0.25;

  FramePacer(bool fixedStep, bool throttle);

  // The seconds the frame that starts now lasts.
  [[nodiscard]] float BeginFrame();
  // Waits out the rest of the frame: 1 / `targetFrameRate` seconds, or 1/60 s for a rate of 0
  // or less.
  void EndFrame(int targetFrameRate);

 private:
  using Clock = std::chrono::steady_clock;

  bool _fixedStep;
  bool _throttle;
  Clock::time_point _frameStart;
  bool _started = false;
};

}  // namespace App
