#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

// Path waypoints are reported in order only if no curve ever goes back.
TEST(Easing, EveryCurveRunsFromZeroToOneWithoutGoingBack) {
  const Ease eases[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,  Ease::InOutQuad,
                        Ease::InCubic, Ease::OutCubic, Ease::InOutSine};
  for (Ease ease : eases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Easing::Evaluate(ease, 0), 0);
    EXPECT_EQ(Easing::Evaluate(ease, 1), 1);
    EXPECT_EQ(Easing::Evaluate(ease, -1), 0);
    EXPECT_EQ(Easing::Evaluate(ease, 2), 1);
    float previous = 0;
    for (int step = 1; step <= 100; ++step) {
      float value = Easing::Evaluate(ease, step / 100.0f);
      EXPECT_GE(value, previous);
      previous = value;
    }
  }
}

}  // namespace
}  // namespace engine
