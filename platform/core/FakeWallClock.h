/*
 * Gives tests a calendar that stands still until Set or Advance moves it.
 */
#pragma once

#include <chrono>

#include "platform/core/WallClock.h"

namespace platform {

// A calendar clock that tests set by hand.
class FakeWallClock : public WallClock {
 public:
  // Without an argument the clock starts at the system clock's epoch.
  explicit FakeWallClock(std::chrono::system_clock::time_point now = {}) : _now(now) {}

  [[nodiscard]] std::chrono::system_clock::time_point Now() const override { return _now; }
  void Set(std::chrono::system_clock::time_point now) { _now = now; }
  // A negative duration moves the clock back.
  void Advance(std::chrono::system_clock::duration by) { _now += by; }

 private:
  std::chrono::system_clock::time_point _now;
};

}  // namespace platform
