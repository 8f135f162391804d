/*
 * Turns exact strokes into unsteady copies, leaving the caller's strokes untouched. Draw takes
 * each non-empty stroke, shifts its press, then its release, then its points. All three draw on
 * one generator, so successive calls give different attempts.
 */
#include "tools/level_check/NoisyFinger.h"

#include <algorithm>

namespace Tools {

int NoisyFinger::Shift() {
  return std::uniform_int_distribution<int>(-SHIFT, SHIFT)(_random);
}

void NoisyFinger::MoveRelease(Controller::Stroke& stroke) {
  int shift = Shift();
  std::vector<engine::Vec2>& points = stroke.points;
  if (shift > 0) {
    points.insert(points.end(), static_cast<std::size_t>(shift), points.back());
    return;
  }
  // At least one end point stays: with a shift of -5 and points A B B B, two are held, so A B
  // remains.
  points.resize(points.size() - static_cast<std::size_t>(std::min(-shift, HeldAtEnd(points))));
}

int NoisyFinger::HeldAtEnd(const std::vector<engine::Vec2>& points) {
  if (points.empty()) return 0;
  int held = 0;
  for (auto it = points.rbegin() + 1; it < points.rend() && *it == points.back(); ++it) ++held;
  return held;
}

void NoisyFinger::Spread(std::vector<engine::Vec2>& points) {
  std::normal_distribution<float> off(0.0f, SPREAD);
  engine::Vec2 spread;
  engine::Vec2 before;
  for (std::size_t p = 0; p < points.size(); ++p) {
    // A finger held still stays where it is: a repeated point keeps the spread it had.
    bool held = p > 0 && points[p] == before;
    // Saved before the offset is added, since the next point must be compared with the undisturbed
    // one.
    before = points[p];
    if (!held) spread = engine::Vec2(off(_random), off(_random));
    points[p] = points[p] + spread;
  }
}

NoisyFinger::Attempt NoisyFinger::Draw(const std::vector<Controller::Stroke>& strokes,
                                       int between) {
  Attempt attempt;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    Controller::Stroke stroke = strokes[i];
    if (stroke.points.empty()) continue;
    int press = Shift();
    if (i == 0 && stroke.wait <= 0) {
      attempt.firstShift = press;
    } else {
      // Stays at least 1, as 0 would read as naming no wait: a wait of 4 shifted by -6 becomes 1.
      stroke.wait = std::max(1, (stroke.wait > 0 ? stroke.wait : between) + press);
    }
    MoveRelease(stroke);
    Spread(stroke.points);
    attempt.strokes.push_back(std::move(stroke));
  }
  return attempt;
}

}  // namespace Tools
