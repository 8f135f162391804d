#pragma once

#include <chrono>

#include "engine/core/Time.h"
#include "platform/core/WallClock.h"

namespace platform {

// The desktop's calendar clock: the wall time at start-up advanced by the engine's real time, so
// that a headless run (fixed 1/60 s frames, faster than real time) sees a calendar consistent
// with its frames: a notification due 5 s after start is due on frame 300.
class EngineWallClock : public WallClock {
 public:
  EngineWallClock(const engine::Time& time, std::chrono::system_clock::time_point start)
      : _time(time), _start(start) {}

  [[nodiscard]] std::chrono::system_clock::time_point Now() const override;

 private:
  const engine::Time& _time;
  std::chrono::system_clock::time_point _start;
};

}  // namespace platform
