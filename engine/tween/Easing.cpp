#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The ends are exact, so a tween lands precisely on its target.
  if (t == 0 || t == 1) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine:
      return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
  }
  return t;
}

}  // namespace engine
