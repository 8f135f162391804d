/*
 * Replays whole presses, drags and walks through MazeFixture and checks how the character answers
 * them: how long a walk lasts, which way it faces, when a press is taken and what a sighting does
 * to the walk. A test sets the character's fields, feeds in a pointer path one point a frame, runs
 * the engine for a counted time and reads the state back. Where a second line is drawn, it begins
 * at the character's current place and after canPress has come back.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "tests/game/maze_mode/MazeFixture.h"

namespace Controller::MazeMode::Testing {
namespace {

TEST(CharacterScanner, WalksInATimeSetByThePointsDrawnHalvesToEven) {
  struct Case {
    int dragPoints;  // the press point makes one more
    float velocity;
    float duration;
    bool walks;
  } cases[] = {
      {6, 2, 4, true},   // 7 / 2 = 3.5 -> 4
      {4, 2, 2, true},   // 5 / 2 = 2.5 -> 2
      {3, 10, 1, true},  // 0.4 -> at least 1 s
      {0, 2, 1, false},  // the press alone: no walk
  };
  // The two half values together pin down the rounding: 3.5 becomes 4 whether halves go up or to
  // even, but 2.5 becomes 2 only when they go to even.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragPoints);
    MazeFixture f({0, -4});
    f.character->velocity = c.velocity;
    std::vector<engine::Vec2> drag{{0, -4}};
    for (int i = 1; i <= c.dragPoints; ++i) drag.push_back({0, -4 + 0.3f * i});
    f.Drag(drag);
    EXPECT_FLOAT_EQ(f.character->duration, c.duration);
    EXPECT_EQ(f.engine.Tweens().IsActive(f.character->Tween), c.walks);
    EXPECT_EQ(f.character->canPress, !c.walks);
    if (!c.walks) continue;
    // The checks sit 0.1 s either side of the walk's end. For a 4 s walk, 234 frames leave it
    // under way, and 12 more make 246, past its last frame at 240.
    f.RunSeconds(c.duration - 0.1f);
    EXPECT_FALSE(f.character->canPress) << "still walking";
    f.RunSeconds(0.2f);
    EXPECT_TRUE(f.character->canPress);
    EXPECT_NEAR(f.CharacterAt().y, drag.back().y, 1e-4);
  }
}

TEST(CharacterScanner, TurnsLeftOnlyPastTheFlipBonus) {
  // With a flip bonus of 0.5, a line ending 0.3 to the left keeps the character facing right, and
  // one ending 0.6 to the left turns it.
  for (auto [left, facing] : {std::pair{0.3f, 1.0f}, std::pair{0.6f, -1.0f}}) {
    SCOPED_TRACE(left);
    MazeFixture f({0, -4});
    f.character->flipBonus = 0.5f;
    f.character->velocity = 1;
    f.Drag({{0, -4}, {0, -3.5f}, {-left, -3}, {-left, -2.5f}, {-left, -2}});
    // Five points at velocity 1 make a 5 s walk, so after two frames it has barely begun: the turn
    // has to come at the start, not on arrival.
    f.engine.RunFrames(2);
    EXPECT_FLOAT_EQ(f.character->Facing(), facing);
  }
}

TEST(CharacterScanner, TheConeOfLightLooksTheWayTheCharacterFaces) {
  MazeFixture f({0, -4});
  engine::PointLight2D& cone = *f.character->cone;
  EXPECT_GT(cone.WorldConeDirection().x, 0.99f) << "facing right from the start";
  f.character->velocity = 10;
  f.Drag({{0, -4}, {-0.5f, -4}, {-1, -4}, {-1.5f, -4}, {-2, -4}});
  f.engine.RunFrames(2);
  ASSERT_FLOAT_EQ(f.character->Facing(), -1);
  EXPECT_LT(cone.WorldConeDirection().x, -0.99f);
  // Five points at velocity 10 give 0.5, which is raised to the 1 s minimum, so 1.5 s outlasts the
  // walk and the next drag can start at its end point.
  f.RunSeconds(1.5f);
  ASSERT_TRUE(f.character->canPress) << "the first walk is over";
  f.Drag({{-2, -4}, {-1.5f, -4}, {-1, -4}, {-0.5f, -4}, {0, -4}});
  f.engine.RunFrames(2);
  ASSERT_FLOAT_EQ(f.character->Facing(), 1);
  EXPECT_GT(cone.WorldConeDirection().x, 0.99f);
  EXPECT_FLOAT_EQ(cone.GetObject().LocalScale().y, 1) << "only mirrored, never squashed";
}

TEST(CharacterScanner, AWinPutsOutTheLightAndItsCone) {
  MazeFixture f({0, -4});
  f.character->Win();
  // The fixture makes the cone's object a child of the light's, so switching off the light's
  // object is enough to put out both. ActiveInHierarchy takes the parent into account, which
  // ActiveSelf would not.
  EXPECT_FALSE(f.character->light->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(f.character->cone->GetObject().ActiveInHierarchy());
}

TEST(CharacterScanner, RefusesAPressOnceTheAttemptIsDecidedOrTheCharacterDead) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead);
    MazeFixture f({0, -4});
    // The two reasons for refusal are set up apart: one run only marks the character dead, the
    // other only reports a fail to the controller.
    if (dead) {
      f.character->death = true;
    } else {
      f.controller->Fail();
    }
    f.Press(f.CharacterAt());
    EXPECT_FALSE(f.character->line);
    EXPECT_FALSE(f.character->pressed);
  }
}

TEST(CharacterScanner, APartnerInSightAtTheStartIsNoticedOnce) {
  MazeFixture f({0, -4}, 3);
  DrawerTarget* partner = f.AddPartner({0, -2});
  // The fixture has already run its first frame before the partner is added, so one more is needed
  // for the scanner to find it, 2 units away with a sight of 3.
  f.engine.RunFrames(1);
  EXPECT_TRUE(partner->mesh->Enabled());
  EXPECT_EQ(f.character->anim->GetState().GetCurrent(0)->Animation(), "detect");
  EXPECT_TRUE(f.scanner->OnTargetsChanged.Empty()) << "later sightings report nothing";
  f.RunSeconds(0.55f);
  EXPECT_EQ(f.character->anim->GetState().GetCurrent(0)->Animation(), "idle");
  EXPECT_TRUE(f.character->canPress);
}

TEST(CharacterScanner, AnObstacleSeenMidWalkStopsTheWalkAndItStaysSolid) {
  // The hole starts 3 units away with a sight of 1.5, so it is unseen when the line is drawn. Its
  // centre comes within sight at about y -2.5, which is why the stop is expected below -2.2.
  MazeFixture f({0, -4}, 1.5f);
  Item::Obstacle::DarkItem* hole = f.AddDarkHazard("Hole", {0, -1});
  f.engine.RunFrames(1);
  f.Press(f.CharacterAt());
  EXPECT_FALSE(hole->col->Enabled()) << "hidden obstacles are off while the player drags";
  // The drag is spelled out instead of calling Drag, because the collider has to be checked
  // between the press and the release.
  for (const engine::Vec2& p : MazeFixture::Straight({0, -4}, {0, 0})) f.Move(p);
  f.Release({0, 0});
  EXPECT_TRUE(hole->col->Enabled());
  // Longer than the whole walk of about 2 s, so a character that was not stopped would have
  // reached the hole by now.
  f.RunSeconds(3);
  EXPECT_TRUE(hole->Revealed());
  EXPECT_FALSE(f.character->death) << "stopped before the hole";
  EXPECT_LT(f.CharacterAt().y, -2.2f);
  EXPECT_FALSE(f.character->line);
  EXPECT_TRUE(f.character->canPress);
  f.Press(f.CharacterAt());
  EXPECT_TRUE(hole->col->Enabled()) << "a revealed obstacle stays solid";
}

TEST(CharacterScanner, CanBePressedWhereItStandsOnASwitch) {
  MazeFixture f({0, -4});
  engine::Object* beam = f.AddHazard("Laser", {3, 3});
  f.AddSwitch({0, -4}, *beam);
  f.engine.RunFrames(1);
  // The switch's trigger covers the same spot as the character's box, so the press must find the
  // character although another collider lies under the pointer.
  f.Press(f.CharacterAt());
  EXPECT_TRUE(f.character->pressed);
  EXPECT_TRUE(f.character->line);
}

// A tutorial level's hand traces its hint line from the moment the level is shown; the first
// press on the character hides the line and the hand for good.
TEST(CharacterScanner, TheFirstPressEndsTheTutorialHand) {
  MazeFixture f({0, -4});
  engine::Object* root = f.engine.CreateObject("Tutorial");
  auto* tutorial = root->AddComponent<Level>();
  engine::Object* hint = f.engine.CreateObject("Hint0", root);
  hint->SetActive(false);
  auto* line = hint->AddComponent<MazeLine>();
  line->line = engine::Ref<engine::LineRenderer>(hint->AddComponent<engine::LineRenderer>());
  line->hintLine = true;
  line->path = {{0, -4}, {0, 0}, {3, 0}};
  engine::Object* hand = f.engine.CreateObject("Hand0", root);
  hand->SetActive(false);
  auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
  sprite->color = {1, 1, 1, 0};
  tutorial->levelTut = true;
  tutorial->hintLineList = {engine::Ref<MazeLine>(line)};
  tutorial->hands = {engine::Ref<engine::Object>(hand)};
  // No frame runs between creating this level and handing it over, so its line, path and hand are
  // all in place when the controller first works with it.
  f.controller->currentLevel = engine::Ref<Level>(tutorial);

  f.RunSeconds(1.5f);
  EXPECT_TRUE(hint->ActiveSelf());
  ASSERT_TRUE(hand->ActiveSelf());
  EXPECT_FLOAT_EQ(sprite->color.a, 1) << "faded in";
  EXPECT_GT(engine::Vec2::Distance(hand->Position(), line->path[0]), 1) << "on its way";

  f.Drag(MazeFixture::Straight(f.CharacterAt(), {0, -2}));
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_TRUE(f.engine.Tweens().IsActive(f.character->Tween)) << "the drag was the player's";
  // Far longer than the 1.5 s in which the hand had appeared before, so a hand that started over
  // would show up here.
  f.RunSeconds(5);
  EXPECT_FALSE(hand->ActiveSelf()) << "the hand does not come back";
  EXPECT_TRUE(f.character->canPress);
}

}  // namespace
}  // namespace Controller::MazeMode::Testing
