#pragma once

#include <string>
#include <vector>

#include "game/flow/Stroke.h"
#include "game/run/Script.h"

namespace Run {

// The one timing with which a level's reference strokes are replayed, so that every replay of a
// reference solution plays exactly what the level check proved: the first stroke is pressed a
// short while after the level is logged as played, or its own `wait` after the level is shown;
// each later stroke its `wait`, or a short pause, after the release of the one before.
class ReferenceScript {
 public:
  struct Timing {
    // The analytics event (a prefix) the first stroke waits for.
    std::string after;
    // Frames from that event to a first stroke that names no wait.
    int firstFrame;
    // Frames from a release to the next stroke when it names no wait.
    int between;
  };

  // What the level check plays.
  [[nodiscard]] static Timing Proven();
  [[nodiscard]] static Script For(const std::vector<Controller::Stroke>& strokes);
  [[nodiscard]] static Script For(const std::vector<Controller::Stroke>& strokes,
                                  const Timing& timing);
};

}  // namespace Run
