/*
 * Checks that a path tween moves an object along a list of points in a fixed time, and when its
 * waypoint, update and completion callbacks fire. A test places a walker, starts a tween and steps
 * the engine by whole frames. The expected numbers rest on 60 frames to a second, so 30 frames are
 * half of a one-second tween. Nothing moves between RunFrames calls, so positions and callback
 * logs can be compared at exact frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class PathTweens : public testing::Test {
 protected:
  // Must stay declared before tweens, whose initializer calls into it.
  Engine engine;
  TweenManager& tweens = engine.Tweens();

  Object* Walker(Vec2 at) {
    Object* walker = engine.CreateObject("walker");
    walker->SetPosition(at);
    return walker;
  }
  std::uint64_t Frame() { return engine.GetTime().FrameCount(); }
};

TEST_F(PathTweens, ShortAndLongPathsOfOneDurationArriveOnTheSameFrame) {
  Object* shortWalker = Walker({0, 0});
  Object* longWalker = Walker({0, 5});
  std::uint64_t shortDone = 0;
  std::uint64_t longDone = 0;
  // 2 units in one straight step; 8 units over an L-shaped path (3 across, 5 up).
  tweens.MovePath(*shortWalker, {{2, 0}}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    shortDone = Frame();
  });
  tweens.MovePath(*longWalker, {{3, 5}, {3, 10}}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    longDone = Frame();
  });

  engine.RunFrames(30);
  SCOPED_TRACE("half way in time is half way along each path");
  ExpectNear(shortWalker->Position(), {1, 0});
  // Half of 8 units is 4: the 3 across use up the first leg and 1 is left to climb, from y 5 to y
  // 6.
  ExpectNear(longWalker->Position(), {3, 6});
  EXPECT_EQ(shortDone, 0u);

  engine.RunFrames(30);
  EXPECT_EQ(shortDone, 60u);
  EXPECT_EQ(longDone, 60u);
  ExpectNear(shortWalker->Position(), {2, 0});
  ExpectNear(longWalker->Position(), {3, 10});
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(PathTweens, WaypointsAreReportedOnceEachAndInOrder) {
  Object* walker = Walker({0, 0});
  std::vector<int> reported;
  std::vector<Vec2> at;
  // Six frames of about 0.35 units each: the fourth frame passes the first point and the three
  // that lie a thousandth apart after it.
  std::vector<Vec2> points{
      {1.1f, 0}, {1.1f, 0.001f}, {1.1f, 0.002f}, {1.1f, 0.003f}, {0.1f, 0.003f}};
  tweens.MovePath(*walker, points, 0.1f)
      .OnWaypoint([&](int index) {
        // Index 0 is the start, so points[i] is reported as i + 1 and five points give six
        // reports.
        reported.push_back(index);
        at.push_back(walker->Position());
      })
      .SetEase(Ease::Linear);

  engine.RunFrames(1);
  EXPECT_EQ(reported, std::vector<int>{0}) << "the start is reported at the first advance";
  // The callback already sees the position of this frame, not the starting point {0, 0}.
  ExpectNear(at[0], walker->Position());

  // Three frames cover about 1.05 units, still short of the first point at 1.1; the fourth reaches
  // about 1.40, past the point at 1.103, and so reports four at once.
  engine.RunFrames(2);
  EXPECT_EQ(reported, std::vector<int>{0});
  engine.RunFrames(1);
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4}));
  engine.RunFrames(2);
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  ExpectNear(walker->Position(), {0.1f, 0.003f});
  // Frames after the end must not report the last point again.
  engine.RunFrames(5);
  EXPECT_EQ(reported.size(), 6u);
}

TEST_F(PathTweens, StartsFromWhereTheObjectIsAtItsFirstAdvance) {
  Object* walker = Walker({0, 0});
  tweens.MovePath(*walker, {{4, 0}}, 1.0f).SetEase(Ease::Linear);
  // Moved after the tween was made but before a frame ran. Half of the way from 2 to 4 is 3; a
  // start taken at creation would give 2.
  walker->SetPosition({2, 0});
  engine.RunFrames(30);
  ExpectNear(walker->Position(), {3, 0});
}

TEST_F(PathTweens, MovesTheWorldPositionOfAChild) {
  Object* parent = Walker({5, 5});
  parent->SetLocalScale({2, 2});
  Object* child = engine.CreateObject("child", parent);
  tweens.MovePath(*child, {{5, 9}}, 0.5f);
  engine.RunFrames(30);
  ExpectNear(child->Position(), {5, 9});
  // The world offset from the parent is 4 up, which the parent's scale of 2 turns into a local 2.
  ExpectNear(child->LocalPosition(), {0, 2});
}

TEST_F(PathTweens, EaseShapesProgressAlongThePath) {
  struct Case {
    Ease ease;
    float halfTimeX;
  };
  // Over 10 units the half-time x is ten times the eased value of 0.5: InQuad gives 0.5 * 0.5 =
  // 0.25, hence 2.5.
  const Case cases[] = {{Ease::Linear, 5}, {Easing::DEFAULT, 7.5f}, {Ease::InQuad, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    Object* walker = Walker({0, 0});
    tweens.MovePath(*walker, {{10, 0}}, 1.0f).SetEase(c.ease);
    engine.RunFrames(30);
    ExpectNear(walker->Position(), {c.halfTimeX, 0});
    // Runs the tween to its end, so that none is left over when the next case starts.
    engine.RunFrames(30);
    ExpectNear(walker->Position(), {10, 0});
  }
}

TEST_F(PathTweens, AnEmptyPathHoldsStillForItsDuration) {
  Object* walker = Walker({1, 1});
  std::vector<int> reported;
  bool completed = false;
  tweens.MovePath(*walker, {}, 0.5f)
      .OnWaypoint([&](int index) { reported.push_back(index); })
      .OnComplete([&] { completed = true; });
  // Half a second is 30 frames, so the 29th must not complete it yet.
  engine.RunFrames(29);
  EXPECT_FALSE(completed);
  engine.RunFrames(1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(reported, std::vector<int>{0});
  ExpectNear(walker->Position(), {1, 1});
}

TEST_F(PathTweens, UpdateRunsEveryAdvanceBeforeTheCompletion) {
  Object* walker = Walker({0, 0});
  std::vector<std::string> calls;
  tweens.MovePath(*walker, {{1, 0}}, 0.05f)
      .OnWaypoint([&](int index) { calls.push_back("waypoint " + std::to_string(index)); })
      .OnUpdate([&] { calls.push_back("update"); })
      .OnComplete([&] { calls.push_back("complete"); });
  // The tween lasts three frames; the two extra ones show that no callback follows the completion.
  // In the last frame the order is waypoint, update, complete.
  engine.RunFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"waypoint 0", "update", "update", "waypoint 1",
                                             "update", "complete"}));
}

}  // namespace
}  // namespace engine
