#pragma once

#include <chrono>

namespace platform {

// The device's calendar clock, for what is scheduled at times of day (local notifications).
// Game timing never reads it: frames, routines and waits use the engine's clock.
class WallClock {
 public:
  virtual ~WallClock() = default;
  [[nodiscard]] virtual std::chrono::system_clock::time_point Now() const = 0;
};

}  // namespace platform
