#pragma once

#include <random>
#include <vector>

#include "game/flow/Stroke.h"

namespace Tools {

// A person's finger drawing a level's reference strokes: every point off by a little (a normal
// spread of SPREAD world units each way), each press up to SHIFT frames early or late, and each
// release too, though never before the finger has reached the stroke's end. What it draws says
// whether a level asks for a precision a finger has.
class NoisyFinger {
 public:
  static constexpr float SPREAD = 0.08f;
  static constexpr int SHIFT = 6;

  struct Attempt {
    std::vector<Controller::Stroke> strokes;
    // Frames by which the first press moves when its stroke names no wait of its own (a later
    // stroke, or a first one with a wait, carries its moved press in its `wait`).
    int firstShift = 0;
  };

  explicit NoisyFinger(unsigned seed) : _random(seed) {}

  // How many frames the stroke holds on its last point: the repeats of it before it.
  [[nodiscard]] static int HeldAtEnd(const std::vector<engine::Vec2>& points);

  // The strokes as this finger draws them; `between` is the pause a stroke naming no wait
  // takes after the release before.
  [[nodiscard]] Attempt Draw(const std::vector<Controller::Stroke>& strokes, int between);

 private:
  int Shift();
  // Moves the release: held end points added (late) or dropped (early, the held ones only).
  void MoveRelease(Controller::Stroke& stroke);
  // Moves every point by the finger's spread; a held point stays with the one before it.
  void Spread(std::vector<engine::Vec2>& points);

  std::mt19937 _random;
};

}  // namespace Tools
