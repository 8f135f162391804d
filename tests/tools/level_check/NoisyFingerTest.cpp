#include "tools/level_check/NoisyFinger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tools::Testing {
namespace {

using Controller::Stroke;
using engine::Vec2;

constexpr int BETWEEN = 6;

// A stroke of `moving` points along x, then held `held` frames on its last one.
Stroke Held(int moving, int held, int wait = 0) {
  Stroke stroke;
  for (int i = 0; i < moving; ++i) stroke.points.push_back({0.2F * i, 1.0F});
  stroke.points.insert(stroke.points.end(), static_cast<std::size_t>(held), stroke.points.back());
  stroke.wait = wait;
  return stroke;
}

TEST(NoisyFinger, SpreadsPointsButKeepsAHeldFingerStill) {
  NoisyFinger finger(3);
  double sum = 0;
  double squares = 0;
  int count = 0;
  for (int sample = 0; sample < 200; ++sample) {
    Stroke drawn = finger.Draw({Held(10, 30)}, BETWEEN).strokes[0];
    int held = NoisyFinger::HeldAtEnd(drawn.points);
    // Every held frame stays on the spot the finger stopped at, so the hold survives whole.
    ASSERT_GE(held, 30 - NoisyFinger::SHIFT);
    for (int i = 0; i < 10; ++i) {
      float off = drawn.points[static_cast<std::size_t>(i)].x - 0.2F * i;
      sum += off;
      squares += off * off;
      ++count;
    }
  }
  double mean = sum / count;
  double spread = std::sqrt(squares / count - mean * mean);
  EXPECT_NEAR(mean, 0.0, 0.01);
  EXPECT_NEAR(spread, NoisyFinger::SPREAD, 0.01);
}

TEST(NoisyFinger, MovesPressesAndReleasesBySixFramesAtMostAndNeverCutsAStrokeShort) {
  NoisyFinger finger(11);
  bool early = false;
  bool late = false;
  for (int sample = 0; sample < 300; ++sample) {
    NoisyFinger::Attempt attempt = finger.Draw({Held(8, 0), Held(8, 2, 40)}, BETWEEN);
    ASSERT_EQ(attempt.strokes.size(), 2U);
    EXPECT_LE(std::abs(attempt.firstShift), NoisyFinger::SHIFT);
    // A stroke that names no wait keeps it in the first press's shift; one that does moves it.
    EXPECT_EQ(attempt.strokes[0].wait, 0);
    EXPECT_LE(std::abs(attempt.strokes[1].wait - 40), NoisyFinger::SHIFT);
    // Letting go early only shortens a hold: the moving points are all drawn.
    for (const Stroke& stroke : attempt.strokes) {
      int released = static_cast<int>(stroke.points.size()) - 8;
      EXPECT_GE(released, 0);
      EXPECT_LE(released, 2 + NoisyFinger::SHIFT);
    }
    int second = static_cast<int>(attempt.strokes[1].points.size()) - 10;
    early = early || second < 0;
    late = late || second > 0;
  }
  EXPECT_TRUE(early && late);
}

}  // namespace
}  // namespace Tools::Testing
