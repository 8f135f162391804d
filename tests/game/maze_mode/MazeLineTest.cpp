/*
 * Presses on the character, drags in steps and checks which points its line keeps, both as drawn
 * positions and in pointList. The press point goes to the drawing alone, while a kept drag point
 * goes to both, and release hands pointList on as the path. Tests with obstacles run one engine
 * frame between adding them and pressing.
 */
#include <gtest/gtest.h>

#include "tests/game/maze_mode/MazeFixture.h"

namespace Controller::MazeMode::Testing {
namespace {

// The line the character made at the press, with the press point offered.
MazeLine& PressLine(MazeFixture& f) {
  f.Press(f.CharacterAt());
  EXPECT_TRUE(f.character->line);
  return *f.character->line;
}

TEST(MazeLine, KeepsTheStartPointOnTheDrawingOnlyAndTheDragPointsOnBoth) {
  MazeFixture f({0, -4});
  MazeLine& line = PressLine(f);
  for (float y : {-3.8f, -3.6f, -3.4f, -3.2f}) f.Move({0, y});
  EXPECT_EQ(line.PositionCount(), 5);
  ASSERT_EQ(line.pointList.size(), 4u);
  EXPECT_FLOAT_EQ(line.pointList.front().y, -3.8f);
  EXPECT_FLOAT_EQ(line.GetPosition(0).y, -4.0f);
  f.Release({0, -3.2f});
  EXPECT_EQ(line.path, line.pointList) << "the walk is the drag points";
}

TEST(MazeLine, ResolutionIsTheLeastStepKept) {
  MazeFixture f({0, -4});
  MazeLine& line = PressLine(f);
  // The refused point does not become the last one, so both moves are measured from the press at
  // -4: 0.009 is dropped, 0.0105 is kept.
  f.Move({0, -4 + 0.009f});
  EXPECT_EQ(line.PositionCount(), 1);
  f.Move({0, -4 + 0.0105f});
  EXPECT_EQ(line.PositionCount(), 2);
}

TEST(MazeLine, RefusesPointsThatCrossOrHugAWallOrARock) {
  struct Case {
    const char* what;
    engine::Vec2 to;
    bool kept;
  } cases[] = {
      {"open floor", {-2, -4}, true},
      {"across the thin wall", {2, -4}, false},
      {"beside the wall, inside r", {0.7f, -3}, false},
      {"just outside r of the wall", {0.6f, -2}, true},
      {"inside r2 of the rock", {-3, -1.55f}, false},
      {"clear of the rock", {-3, -1.7f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MazeFixture f({0, -4});
    // The wall's near face is at x = 0.95, so the case at 0.7 stands 0.25 from it and the one at
    // 0.6 stands 0.35.
    f.AddWall({1, -3}, {0.1f, 4});
    f.AddRock({-3, -1}, {-5, -1});
    f.engine.RunFrames(1);
    MazeLine& line = PressLine(f);
    f.Move(c.to);
    EXPECT_EQ(line.PositionCount(), c.kept ? 2 : 1);
  }
}

TEST(MazeLine, GoesOnFromItsLastPointOnceTheFingerComesBackClear) {
  MazeFixture f({0, -4});
  f.AddWall({1, -4}, {0.1f, 2});
  f.engine.RunFrames(1);
  MazeLine& line = PressLine(f);
  f.Move({0, -3});
  f.Move({2, -3});  // beyond the wall: dropped, and the next frame's test sees the wall
  EXPECT_EQ(line.PositionCount(), 2);
  EXPECT_TRUE(line.lineHitWall);
  f.Move({0, -2.5f});  // a clear step, but the frame before saw the wall
  EXPECT_EQ(line.PositionCount(), 2);
  // The frame before tested clear although its point was dropped, so this point is kept and joins
  // straight on to (0, -3).
  f.Move({0, -2.2f});
  EXPECT_EQ(line.PositionCount(), 3);
  EXPECT_FLOAT_EQ(line.GetPosition(2).y, -2.2f);
}

TEST(MazeLine, AStartPointTooCloseToAWallLeavesTheFirstClearDragPointFirst) {
  MazeFixture f({0, -4});
  f.AddWall({0.35f, -4}, {0.2f, 1});
  f.engine.RunFrames(1);
  MazeLine& line = PressLine(f);
  EXPECT_EQ(line.PositionCount(), 0);
  f.Move({-1, -4});
  ASSERT_EQ(line.PositionCount(), 1);
  ASSERT_EQ(line.pointList.size(), 1u);
  // With the start point refused, the drawing has no extra first position, so index 0 is the same
  // point in both lists.
  EXPECT_FLOAT_EQ(line.GetPosition(0).x, -1);
  EXPECT_FLOAT_EQ(line.pointList[0].x, -1);
}

}  // namespace
}  // namespace Controller::MazeMode::Testing
