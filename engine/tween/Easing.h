#pragma once

namespace engine {

// Easing curves: each maps linear progress t in 0..1 to eased progress, 0 at 0 and 1 at 1,
// never going back (so path waypoints are met in order).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine };

class Easing {
 public:
  // What a tween uses unless told otherwise. Walks ask for Linear explicitly.
  static constexpr Ease DEFAULT = Ease::OutQuad;

  // `t` is clamped to 0..1 first.
  [[nodiscard]] static float Evaluate(Ease ease, float t);
};

}  // namespace engine
