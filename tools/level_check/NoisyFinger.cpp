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
  int held = 0;
  for (auto it = points.rbegin() + 1; it != points.rend() && *it == points.back(); ++it) ++held;
  points.resize(points.size() - static_cast<std::size_t>(std::min(-shift, held)));
}

NoisyFinger::Attempt NoisyFinger::Draw(const std::vector<Controller::Stroke>& strokes,
                                       int between) {
  Attempt attempt;
  std::normal_distribution<float> off(0.0f, SPREAD);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    Controller::Stroke stroke = strokes[i];
    if (stroke.points.empty()) continue;
    int press = Shift();
    if (i == 0 && stroke.wait <= 0) {
      attempt.firstShift = press;
    } else {
      stroke.wait = std::max(1, (stroke.wait > 0 ? stroke.wait : between) + press);
    }
    MoveRelease(stroke);
    for (engine::Vec2& point : stroke.points)
      point = point + engine::Vec2(off(_random), off(_random));
    attempt.strokes.push_back(std::move(stroke));
  }
  return attempt;
}

}  // namespace Tools
