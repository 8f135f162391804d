/*
 * Places a scanner at the character, sets partners, hazards and walls around it, runs frames and
 * checks what it reports. A sighting shows in three places: the scanner's lists, its change events
 * and the target itself, whose mesh or collider is enabled. Partners are reported again each frame
 * in sight, hidden obstacles once.
 */
#include <gtest/gtest.h>

#include "tests/game/maze_mode/MazeFixture.h"

namespace Controller::MazeMode::Testing {
namespace {

TEST(Scanner, SeesTheConeAndNothingBehindAWall) {
  struct Case {
    const char* what;
    // The angle from straight up must be strictly under half of this. At 90, (0.5, 1) is about 27
    // degrees off, under 45, and is seen; at 180, (1, 0) is exactly 90 off and is not.
    float viewAngle;
    engine::Vec2 target;  // the scanner stands at the origin, facing up
    bool wall;
    bool seen;
  } cases[] = {
      {"in the open", 360, {1, 1}, false, true},
      {"behind a wall", 360, {0, 1.5f}, true, false},
      {"out of reach", 360, {0, 3}, false, false},
      {"inside the cone", 90, {0.5f, 1}, false, true},
      {"on the cone's edge", 180, {1, 0}, false, false},
      {"right behind with a full circle", 360, {0, -1}, false, false},
      {"where the scanner stands", 90, {0, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MazeFixture f({0, 0}, 2);
    f.scanner->viewAngle = c.viewAngle;
    if (c.wall) f.AddWall({0, 0.75f}, {2, 0.1f});
    DrawerTarget* partner = f.AddPartner(c.target);
    f.engine.RunFrames(2);
    EXPECT_EQ(f.scanner->visibleTargets.size(), c.seen ? 1u : 0u);
    EXPECT_EQ(partner->mesh->Enabled(), c.seen) << "the partner shows once seen";
  }
}

TEST(Scanner, ReportsThePartnerEveryFrameItIsInSightAndOnceForTwoColliders) {
  MazeFixture f({0, 0}, 2);
  DrawerTarget* partner = f.AddPartner({1, 0});
  partner->GetObject().AddComponent<engine::CircleCollider>()->isTrigger = true;
  // Drops the handlers already attached, leaving the test's own as the sole listener.
  f.scanner->OnTargetsChanged.Clear();
  int raised = 0;
  f.scanner->OnTargetsChanged.Add([&](DrawerTarget* seen) {
    EXPECT_EQ(seen, partner);
    ++raised;
  });
  f.engine.RunFrames(1);
  f.engine.RunFrames(3);
  EXPECT_EQ(f.scanner->visibleTargets.size(), 1u);
  // Frames 1 + 3 give 4; a raise for each collider would give 8.
  EXPECT_EQ(raised, 4) << "one raise a frame, whatever the number of its colliders";
}

TEST(Scanner, RevealsAHiddenObstacleOnceWhenFirstSeen) {
  MazeFixture f({0, 0}, 2);
  Item::Obstacle::DarkItem* hole = f.AddDarkHazard("Hole", {1.5f, 0});
  f.scanner->OnObstaclesChanged.Clear();
  int raised = 0;
  f.scanner->OnObstaclesChanged.Add([&](Item::Obstacle::DarkItem* seen) {
    EXPECT_EQ(seen, hole);
    ++raised;
  });
  f.engine.RunFrames(3);
  EXPECT_TRUE(hole->Revealed());
  EXPECT_TRUE(hole->col->Enabled());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(f.scanner->obstacles.size(), 1u);
}

TEST(Scanner, SeesThePartnerOnceTheWallNoLongerStandsBetween) {
  MazeFixture f({-1, 0}, 4);
  f.AddWall({0, 0}, {0.2f, 2});
  DrawerTarget* partner = f.AddPartner({1, 0});
  f.engine.RunFrames(2);
  EXPECT_FALSE(partner->mesh->Enabled());
  // From here the sight line to (1, 0) crosses x = 0 at y = 1.25, above the wall's end at y = 1,
  // and its length of about 3.2 is within the reach of 4.
  f.character->GetObject().SetPosition({-1, 2.5f});
  f.engine.RunFrames(2);
  EXPECT_TRUE(partner->mesh->Enabled()) << "seen past the wall's end";
}

}  // namespace
}  // namespace Controller::MazeMode::Testing
