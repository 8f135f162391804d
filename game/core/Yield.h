#pragma once

#include "engine/core/Routine.h"

namespace Core {

// Shared wait objects for timed routines, so that a routine waiting again and again allocates
// nothing per wait. Each distinct duration is made once per process and kept for its whole life;
// the waits are immutable and may be awaited by any number of routines at once:
//   co_await Core::Yield::GetTime(0.3f);
// Durations are told apart by exact float equality. Main thread only.
class Yield {
 public:
  static constexpr int CACHE_CAPACITY = 500;

  // A wait of `seconds` of scaled game time. A NaN duration, which would never end, is waited
  // as 0 s (the next frame).
  static const engine::WaitForSeconds& GetTime(float seconds);
  // A wait of `seconds` of real time, whatever the time scale; NaN as for GetTime.
  static const engine::WaitForSecondsRealtime& GetRealtime(float seconds);
  // Until the end of the current frame.
  static const engine::EndOfFrame& EndFrame();
  // 0.5 s and 1 s of scaled time; distinct from the GetTime entries of the same durations.
  static const engine::WaitForSeconds& Wait05();
  static const engine::WaitForSeconds& Wait1();
};

}  // namespace Core
