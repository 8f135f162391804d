/*
 * Adds the engine's real seconds to the start time, cutting any fraction smaller than a system
 * clock tick.
 */
#include "platform/core/EngineWallClock.h"

namespace platform {

std::chrono::system_clock::time_point EngineWallClock::Now() const {
  auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(_time.RealNow()));
  return _start + elapsed;
}

}  // namespace platform
