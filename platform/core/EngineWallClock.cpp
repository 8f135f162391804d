#include "platform/core/EngineWallClock.h"

namespace platform {

// In whole microseconds, the finest step of the coarsest system clock the game is built for (the
// browser's), so that a run reads the same wall-clock times on every build.
std::chrono::system_clock::time_point EngineWallClock::Now() const {
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(_time.RealNow()));
  return _start + elapsed;
}

}  // namespace platform
