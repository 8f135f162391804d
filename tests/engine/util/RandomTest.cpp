/*
 * Pins down the seeded random generator: its exact sequence, how its float and int ranges treat
 * their ends, and which calls use up a draw. Float ranges include both ends and accept them in
 * either order, while int ranges leave out the upper end and return the lower one when empty. The
 * seeds are fixed, so a failure repeats on the next run.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using engine::Random;

// Recorded once from this generator. A change here changes every seeded replay, so it must be
// deliberate.
TEST(RandomTest, ASeedAlwaysGivesTheSameDraws) {
  Random random(12345u);
  // A braced list is evaluated from left to right, so the order of the draws is fixed.
  const std::vector<int> ints = {random.Range(0, 100), random.Range(0, 100), random.Range(0, 100),
                                 random.Range(0, 100)};
  EXPECT_EQ(ints, (std::vector<int>{90, 81, 85, 53}));
  // These draws carry on from the four ints above, so an int draw that used more or less of the
  // sequence would change them too.
  const std::vector<float> floats = {random.Range(0.2f, 1.5f), random.Range(0.2f, 1.5f),
                                     random.Range(0.2f, 1.5f), random.Range(0.2f, 1.5f)};
  EXPECT_EQ(floats, (std::vector<float>{0.439094424f, 0.251687288f, 0.465928316f, 1.27436697f}));
}

TEST(RandomTest, SeedRestartsTheSequence) {
  Random fresh(77u);
  Random reused(1u);
  // Moves the state away from its start, so that Seed has something to undo.
  for (int i = 0; i < 10; ++i) reused.Range(0.0f, 1.0f);
  reused.Seed(77u);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(reused.Range(-10, 10), fresh.Range(-10, 10));
    ASSERT_EQ(reused.Range(0.0f, 3.0f), fresh.Range(0.0f, 3.0f));
  }
}

TEST(RandomTest, FloatRangeStaysInsideAndReachesNearBothEnds) {
  struct Case {
    float min;
    float max;
  };
  const std::vector<Case> cases = {
      {0.0f, 1.0f}, {0.2f, 1.5f}, {0.05f, 0.15f}, {-5.0f, 5.0f}, {3.0f, -3.0f}};
  Random random(9u);
  for (const Case& c : cases) {
    const float low = std::min(c.min, c.max);
    const float high = std::max(c.min, c.max);
    // Each extreme starts at the opposite end, so the first draw replaces it.
    float lowest = high;
    float highest = low;
    for (int i = 0; i < 20000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    // For 0.2 to 1.5 this is 0.0013: the lowest draw must be below 0.2013 and the highest above
    // 1.4987.
    const float nearEnd = (high - low) * 0.001f;
    EXPECT_LT(lowest, low + nearEnd) << c.min << ".." << c.max;
    EXPECT_GT(highest, high - nearEnd) << c.min << ".." << c.max;
  }
}

// Each seed was found by search: its first draw is the generator's largest (smallest) output
// step, which must land exactly on the range's end.
TEST(RandomTest, FloatRangeIncludesBothEndsExactly) {
  EXPECT_EQ(Random(14784396u).Range(2.0f, 7.0f), 7.0f);
  EXPECT_EQ(Random(68341133u).Range(2.0f, 7.0f), 2.0f);
  EXPECT_EQ(Random(14784396u).Value(), 1.0f);
  EXPECT_EQ(Random().Range(1.0f, 1.0f), 1.0f);
  const float huge = std::numeric_limits<float>::max();
  // The width of this range is twice the largest float, which overflows to infinity if computed as
  // a float.
  EXPECT_EQ(Random(14784396u).Range(-huge, huge), huge);
}

TEST(RandomTest, IntRangeExcludesItsUpperEndAndHitsEveryOtherValue) {
  struct Case {
    int min;
    int maxExclusive;
  };
  const std::vector<Case> cases = {{0, 10}, {-3, 3}, {5, 6}, {0, 2}};
  Random random(3u);
  for (const Case& c : cases) {
    // One slot for each allowed value: {-3, 3} gets six, with -3 counted in slot 0 and 2 in slot
    // 5.
    std::vector<int> hits(static_cast<std::size_t>(c.maxExclusive - c.min), 0);
    for (int i = 0; i < 5000; ++i) {
      const int value = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.maxExclusive);
      ++hits[static_cast<std::size_t>(value - c.min)];
    }
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_GT(hits[i], 0) << c.min + int(i);
  }
}

TEST(RandomTest, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
  Random random(4u);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // The span is 4294967295, more than an int can hold.
    const int value =
        random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(value, std::numeric_limits<int>::max());
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomTest, EmptyIntRangeReturnsMinWithoutUsingADraw) {
  Random random(5u);
  Random untouched(5u);
  EXPECT_EQ(random.Range(4, 4), 4);
  // Reversed bounds count as empty here, whereas a float range accepts them.
  EXPECT_EQ(random.Range(7, 3), 7);
  // Both generators began with the same seed, so equal floats show that the two empty calls left
  // the sequence where it was.
  EXPECT_EQ(random.Range(0.0f, 1.0f), untouched.Range(0.0f, 1.0f));
}

}  // namespace
