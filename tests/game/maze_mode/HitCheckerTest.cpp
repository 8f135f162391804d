/*
 * Walks the character into hazards, teleports, rocks and the partner, and checks what the contact
 * does to the walk, the object touched and the state of the attempt. Contacts come from real box
 * overlaps during a walk, so the expected positions follow from the box sizes in MazeFixture.
 * Outcomes are counted through GameController::onOutcome, which is reached through the class and
 * not through one controller; a listener that captures a test's locals therefore has to be removed
 * before those locals go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenManager.h"
#include "tests/game/maze_mode/MazeFixture.h"

namespace Controller::MazeMode::Testing {
namespace {

using State = GameController::State;

// Walks the character straight up from (0, -4) to (0, `toY`).
void WalkUp(MazeFixture& f, float toY) {
  // At the fixture's velocity of 10, the 21 points from y -4 to 0 make a walk of about 2 s; the
  // waiting times in the tests build on that.
  f.Drag(MazeFixture::Straight({0, -4}, {0, toY}));
}

TEST(HitChecker, EachHazardKillsAndFailsAfterItsDelay) {
  struct Case {
    const char* tag;
    bool hidden;  // the character's object is hidden
    float screenDelay;
  } cases[] = {
      {"Monster", true, GameController::FIGHT_SCREEN_DELAY},
      {"Laser", true, GameController::FAIL_SCREEN_DELAY},
      {"Hole", true, GameController::FAIL_SCREEN_DELAY},
      {"Banana", false, GameController::FAIL_SCREEN_DELAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    MazeFixture f({0, -4});
    engine::Object* failScreen = f.AddFailScreen();
    engine::Object* hazard = f.AddHazard(c.tag, {0, -2});
    int outcomes = 0;
    double failedAt = 0;
    auto token = GameController::onOutcome.Add([&](State) {
      ++outcomes;
      failedAt = f.engine.GetTime().Now();
    });
    WalkUp(f, 0);
    double shownAt = 0;
    // Stepping a single frame at a time catches the fail screen on the frame it shows, which is
    // what allows a tolerance of 1/60 s. The limit of 6 s ends the loop if it never shows.
    for (int frame = 0; frame < 6 * 60 && !shownAt; ++frame) {
      f.engine.RunFrames(1);
      if (failScreen->ActiveSelf()) shownAt = f.engine.GetTime().Now();
    }
    // Removed before the ASSERT below, which returns from the test at once when it fails.
    GameController::onOutcome.Remove(token);
    ASSERT_GT(failedAt, 0) << "the contact fails the attempt";
    EXPECT_NEAR(shownAt - failedAt, c.screenDelay, 1.0 / 60) << "the fail screen's delay";
    EXPECT_EQ(f.controller->state, State::Fail);
    EXPECT_EQ(outcomes, 1);
    EXPECT_TRUE(f.character->death);
    EXPECT_FALSE(f.engine.Tweens().IsActive(f.character->Tween)) << "the walk stops";
    EXPECT_EQ(f.character->GetObject().ActiveSelf(), !c.hidden);
    // The hazard's lower edge is at y -2.3 and the character reaches 0.4 above its centre, so they
    // first touch at y -2.7. The bounds leave some room for the distance walked in a frame.
    EXPECT_GT(f.CharacterAt().y, -2.8f);
    EXPECT_LT(f.CharacterAt().y, -1.5f);
    EXPECT_EQ(hazard->ActiveSelf(), std::string(c.tag) != "Monster") << "a monster goes with it";
  }
}

TEST(HitChecker, TwoFatalContactsScheduleOneFailScreen) {
  MazeFixture f({0, -4});
  f.AddHazard("Banana", {0, -2});
  // The two triggers would be reached at y -2.7 and y -2.6, so the second contact is only 0.1 unit
  // behind the first.
  f.AddHazard("Laser", {0, -1.9f});
  int outcomes = 0;
  auto token = GameController::onOutcome.Add([&](State) { ++outcomes; });
  WalkUp(f, 0);
  f.RunSeconds(2);
  GameController::onOutcome.Remove(token);
  EXPECT_EQ(outcomes, 1);
}

TEST(HitChecker, TeleportMovesToTheOtherEndStopsAndStaysOffUntilAWalkEnds) {
  MazeFixture f({0, -4});
  auto [near, far] = f.AddTeleports({0, -2}, {3, 3});
  WalkUp(f, 0);
  // Half of the roughly 2 s walk: a tween that is no longer active here was cut short by the
  // teleport and did not simply finish.
  f.RunSeconds(1);
  EXPECT_NEAR(f.CharacterAt().x, 3, 1e-4);
  EXPECT_NEAR(f.CharacterAt().y, 3, 1e-4);
  EXPECT_TRUE(f.character->canPress);
  EXPECT_FALSE(f.engine.Tweens().IsActive(f.character->Tween));
  EXPECT_FALSE(near->col->Enabled());
  // The character now stands on the far end, so that end has to be off as well or it could send
  // the character back.
  EXPECT_FALSE(far->col->Enabled());
  f.Drag(MazeFixture::Straight({3, 3}, {3, 4.5f}));
  f.RunSeconds(1.5f);
  EXPECT_TRUE(near->col->Enabled()) << "the next walk's end switches the pair back on";
  EXPECT_NEAR(f.CharacterAt().y, 4.5f, 1e-4);
}

TEST(HitChecker, ARockSlidesAwayAndTheWalkGoesOn) {
  MazeFixture f({0, -4});
  // The rock's left edge is at x 0.2 and the character's box reaches x 0.3, so the walk brushes
  // the rock although the line, drawn at x 0, does not cross it.
  Item::Obstacle::Rock* rock = f.AddRock({0.7f, -2}, {3, -2});
  WalkUp(f, 0);
  f.RunSeconds(3);
  EXPECT_TRUE(rock->moved);
  EXPECT_NEAR(rock->GetObject().Position().x, 3, 1e-3);
  EXPECT_NEAR(f.CharacterAt().y, 0, 1e-4) << "walked to the end";
  EXPECT_EQ(f.controller->state, State::Start);
}

TEST(HitChecker, APushedRockStopsAtAWallAndSlidesAlongOne) {
  struct Wall {
    engine::Vec2 at;
    engine::Vec2 size;
  };
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    // In the first two cases the wall's near face is at x 2.4, and half the rock's width is taken
    // off, which gives 1.9. The niche's inner faces are at y -2.5 and -1.5, exactly the rock's
    // height, so touching along the sides must not count as being blocked and the rock goes all
    // the way to 3.
    float farthestX;  // the rock's centre, 1 unit wide
  };
  const Case cases[] = {
      {"a wall across its way", {{{2.6f, -2}, {0.4f, 3}}}, 2.4f - 0.5f},
      {"a wall half across its way", {{{2.6f, -1.2f}, {0.4f, 1}}}, 2.4f - 0.5f},
      {"a niche just its size", {{{2.5f, -2.55f}, {3, 0.1f}}, {{2.5f, -1.45f}, {3, 0.1f}}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MazeFixture f({0, -4});
    Item::Obstacle::Rock* rock = f.AddRock({0.7f, -2}, {3, -2});
    for (const Wall& wall : c.walls) f.AddWall(wall.at, wall.size);
    WalkUp(f, 0);
    f.RunSeconds(3);
    ASSERT_TRUE(rock->moved);
    float x = rock->GetObject().Position().x;
    // The allowed range is uneven: at most WALL_SLACK beyond the ideal stop, but up to two
    // REACH_STEPs short of it.
    EXPECT_LE(x, c.farthestX + Item::Obstacle::Rock::WALL_SLACK) << "never into the wall";
    EXPECT_GE(x, c.farthestX - 2 * Item::Obstacle::Rock::REACH_STEP) << "but up to it";
  }
}

TEST(HitChecker, ReachingThePartnerWinsLightsTheMazeAndOpensNothingTwice) {
  // With a sight of 1 the partner's centre at y -1 is seen from y -2, just before the boxes would
  // touch at y -1.9. The first walk therefore ends in a sighting, and the win needs a second one.
  MazeFixture f({0, -4}, 1);
  DrawerTarget* partner = f.AddPartner({0, -1});
  // Starts from the dark, so that the lit value checked at the end can only come from the win.
  f.globalLight->SetIntensity(GameController::DARK);
  int wins = 0;
  auto token = GameController::onOutcome.Add([&](State s) { wins += s == State::Win; });
  WalkUp(f, -0.5f);
  f.RunSeconds(2);  // seen on the way: the walk stops, the detect animation plays
  ASSERT_TRUE(partner->mesh->Enabled());
  engine::Vec2 stopped = f.CharacterAt();
  EXPECT_LT(stopped.y, -1.5f);
  f.Drag(MazeFixture::Straight(stopped, {0, -1}));
  f.RunSeconds(1.5f);
  GameController::onOutcome.Remove(token);
  EXPECT_EQ(f.controller->state, State::Win);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(f.character->won);
  EXPECT_FLOAT_EQ(f.globalLight->intensity, GameController::LIT);
  EXPECT_FALSE(f.character->light->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(f.character->Facing(), 1);
}

}  // namespace
}  // namespace Controller::MazeMode::Testing
