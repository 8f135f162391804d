/*
 * Plays walks from the drawn path to the outcome: characters and targets are placed, a first frame
 * runs, strokes give each character its line, and further frames let them walk, arrive or meet
 * something. Walking starts only when every character has a path, so a test must draw all of them.
 * The result is read from the characters and the controller's state, and from the onOutcome event
 * where the number of outcomes matters. The facing test draws nothing and sets up its line and
 * walking state by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/ParticleEffect.h"
#include "game/data/SkinData.h"
#include "game/obstacles/Laser.h"
#include "tests/game/kavelo_mode/KaveloFixture.h"

namespace Controller::KaveloMode::Testing {
namespace {

using engine::Vec2;

TEST(Character, EveryoneStartsTogetherAndWalksBaseRangeWhateverTheLength) {
  KaveloFixture f;
  // The two paths are 2 and 8 units long and baseRange is left at its default, so equal arrival
  // times mean that speed follows from path length.
  Character* shortWalk = f.AddCharacter(DrawerType::Girl, {-1, 4});
  Character* longWalk = f.AddCharacter(DrawerType::Boy, {-4, -4});
  f.AddTarget(DrawerType::Girl, {1, 4});
  f.AddTarget(DrawerType::Boy, {4, -4});
  f.engine.RunFrames(1);
  f.Stroke(KaveloFixture::Straight({-1, 4}, {1, 4}));
  f.engine.RunFrames(30);
  EXPECT_FALSE(shortWalk->moving) << "nobody walks before every character has a path";
  f.Stroke(KaveloFixture::Straight({-4, -4}, {4, -4}));
  int frames = 0;
  // The cap ends the loop if a character never arrives; comparing both in each frame demands
  // arrival in the same frame, not just close together.
  while (!shortWalk->Done() && frames < 200) {
    f.engine.RunFrames(1);
    ++frames;
    EXPECT_EQ(shortWalk->Done(), longWalk->Done()) << "frame " << frames;
  }
  EXPECT_TRUE(longWalk->Done());
  EXPECT_NEAR(frames, 61, 2) << "one second of walking";
  EXPECT_EQ(f.controller->state, GameController::State::Win) << "the last arrival wins";
}

TEST(Character, OnlyTheLastArrivalWinsTheLevel) {
  KaveloFixture f;
  Character* early = f.AddCharacter(DrawerType::Girl, {-3, 3});
  Character* late = f.AddCharacter(DrawerType::Boy, {-3, -3});
  // Both paths are 6 units long, so baseRange alone decides who arrives first, and the gap is wide
  // enough for the checks made in between.
  early->baseRange = 0.5f;
  late->baseRange = 2;
  DrawerTarget* earlyTarget = f.AddTarget(DrawerType::Girl, {3, 3});
  engine::Object* heart = f.engine.CreateObject("Heart", &earlyTarget->GetObject());
  // Starts hidden, so finding it active later proves that the arrival switched it on.
  heart->SetActive(false);
  earlyTarget->heart = engine::Ref<engine::Object>(heart);
  f.AddTarget(DrawerType::Boy, {3, -3});
  std::vector<GameController::State> outcomes;
  // Collects every outcome, since the state alone could not show one that was raised twice.
  auto token =
      GameController::onOutcome.Add([&](GameController::State s) { outcomes.push_back(s); });
  f.engine.RunFrames(1);
  f.Stroke(KaveloFixture::Straight({-3, 3}, {3, 3}));
  f.Stroke(KaveloFixture::Straight({-3, -3}, {3, -3}));
  int frames = 0;
  while (!early->Done() && frames < 200) {
    f.engine.RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(early->Done());
  EXPECT_FALSE(late->Done());
  EXPECT_TRUE(heart->ActiveSelf()) << "the first arrival's partner celebrates";
  f.engine.RunFrames(30);
  EXPECT_FALSE(late->Done()) << "still walking half a second after the first arrival";
  EXPECT_EQ(f.controller->state, GameController::State::Start) << "no win on the first arrival";
  EXPECT_TRUE(outcomes.empty());
  // The counter carries on from the first loop, so 400 caps both loops together, without the 30
  // frames run in between.
  while (!late->Done() && frames < 400) {
    f.engine.RunFrames(1);
    ++frames;
  }
  // The event is shared by the whole class, while the listener refers to a vector local to this
  // test, so it has to be taken off before the vector goes.
  GameController::onOutcome.Remove(token);
  ASSERT_TRUE(late->Done());
  EXPECT_EQ(f.controller->state, GameController::State::Win) << "the last arrival wins";
  EXPECT_EQ(outcomes, (std::vector<GameController::State>{GameController::State::Win}));
}

TEST(Character, ArrivesBesideItsTargetFacingRight) {
  KaveloFixture f;
  // She starts on the right and walks left, yet must still end up on the left side of her target.
  Character* girl = f.AddCharacter(DrawerType::Girl, {3, 0});
  DrawerTarget* target = f.AddTarget(DrawerType::Girl, {-3, 0});
  f.engine.RunFrames(1);
  f.Stroke(KaveloFixture::Straight({3, 0}, {-3, 0}));
  f.engine.RunFrames(80);
  ASSERT_TRUE(girl->Done());
  // The gap to the target is the dis of skin 0 in the shipped catalogue, so she should stop at x =
  // -3 - dis.
  float dis = Data::SkinData::Shared().SafeInfo(0)->dis;
  EXPECT_NEAR(girl->GetObject().Position().x, target->GetObject().Position().x - dis, 1e-4);
  EXPECT_NEAR(girl->GetObject().Position().y, 0, 1e-4);
}

TEST(Character, FacingHasADeadZoneForTurningLeft) {
  struct Case {
    Vec2 ahead;
    float scaleX;
  };
  // A step of -0.04 to the left keeps her facing right and one of -0.06 turns her, so the limit
  // lies between them. Walking straight down has no sideways part and also keeps scale 1.
  const Case cases[] = {
      {{-0.04f, 1}, 1}, {{-0.06f, 1}, -1}, {{1, 0}, 1}, {{0, -1}, 1}, {{-2, 0}, -1}};
  for (const Case& c : cases) {
    KaveloFixture f;
    Character* girl = f.AddCharacter(DrawerType::Girl, {0, 0});
    auto* figure = girl->GetObject().AddComponent<engine::SkeletonAnimation>();
    girl->anim = engine::Ref<engine::SkeletonAnimation>(figure);
    engine::Object* lineObject = f.engine.Instantiate(*f.lineTemplate, &f.level->GetObject());
    f.engine.RunFrames(1);
    Line* line = lineObject->GetComponent<Line>();
    girl->currentLine = engine::Ref<Line>(line);
    // The drawn line gets the start, the point ahead and twice that point; pointList leaves out
    // the start, where she already stands.
    for (Vec2 p : {Vec2{0, 0}, c.ahead, c.ahead * 2}) line->line->AddPosition(p);
    line->pointList = {c.ahead, c.ahead * 2};
    // No stroke was drawn, so the hit mark and the level's execute flag are set by hand to get her
    // walking.
    girl->SetHit(true);
    f.level->execute = true;
    f.engine.RunFrames(2);
    EXPECT_EQ(figure->GetSkeleton().ScaleX(), c.scaleX) << c.ahead.x << "," << c.ahead.y;
  }
}

// One character walks right into whatever the case puts in its way.
struct ContactCase {
  // Serves as the block's tag, the printed case and the test name, so it must be unique and made
  // of characters GoogleTest allows in names.
  const char* tag;
  bool withLaser;
  // Means the walk ends in a loss; when false she must reach her target.
  bool stops;
  // Separate from stops, because a character can lose and still stay visible, as with Banana.
  bool hidden;
  GameController::State state;
  // The copy left playing where the character was hidden, if any.
  const char* effect = nullptr;
};
void PrintTo(const ContactCase& c, std::ostream* out) {
  *out << c.tag;
}

// A template like the scene's hit effects: a burst on a child.
std::shared_ptr<engine::Object> EffectTemplate(const std::string& name) {
  auto effect = engine::Object::CreateTemplate(name);
  auto burst = engine::Object::CreateTemplate("Burst");
  burst->AddComponent<engine::ParticleEffect>();
  burst->SetParent(effect.get());
  return effect;
}

class ContactTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactTest, TheOtherCollidersTagDecides) {
  const ContactCase& c = GetParam();
  KaveloFixture f;
  // Both templates stay in locals for the whole test, because the controller receives only a Ref,
  // which does not keep its object alive.
  std::shared_ptr<engine::Object> zap = EffectTemplate("Zap");
  std::shared_ptr<engine::Object> puff = EffectTemplate("Puff");
  f.controller->zapFx = engine::Ref<engine::Object>(zap.get());
  f.controller->puffFx = engine::Ref<engine::Object>(puff.get());
  Character* girl = f.AddCharacter(DrawerType::Girl, {-3, 0});
  f.AddTarget(DrawerType::Girl, {3, 0});
  // Sits at the middle of the straight path from -3 to 3, so she must touch it before she can
  // arrive.
  engine::Object* thing = f.AddBlock(c.tag, {0, 0}, {0.5f, 0.5f}, Layers::OBSTACLE);
  thing->GetComponent<engine::BoxCollider>()->isTrigger = true;
  Item::Obstacle::Laser* laser = nullptr;
  engine::Object* beam = nullptr;
  if (c.withLaser) {
    laser = thing->AddComponent<Item::Obstacle::Laser>();
    laser->type = DrawerType::Girl;
    // The beam lies at y = 5, away from her path at y = 0, so only the switch can affect her and
    // the beam just shows whether it was turned off.
    beam = f.AddBlock("Laser", {0, 5}, {3, 0.2f}, Layers::OBSTACLE);
    laser->laser = engine::Ref<engine::Object>(beam);
  }
  f.engine.RunFrames(1);
  f.Stroke(KaveloFixture::Straight({-3, 0}, {3, 0}));
  // A full walk takes about 61 frames, so 90 leave room for the arrival as well as for a stop
  // halfway.
  f.engine.RunFrames(90);
  EXPECT_EQ(girl->Lost(), c.stops) << c.tag;
  EXPECT_EQ(girl->Done(), !c.stops) << c.tag;
  EXPECT_EQ(girl->StoppedBy(), c.stops ? thing->Name() : "") << "what ended the walk is named";
  EXPECT_EQ(!girl->GetObject().ActiveSelf(), c.hidden) << c.tag;
  EXPECT_EQ(f.controller->state, c.state) << c.tag;
  if (laser) {
    EXPECT_FALSE(beam->ActiveSelf()) << "the girl's switch turns her laser off";
  }
  std::vector<engine::Object*> effects;
  // Hit effects are expected as direct children of the level that keep their template's name, and
  // are searched for by that name.
  for (const auto& child : f.level->GetObject().Children()) {
    if (child->Name() == "Zap" || child->Name() == "Puff") effects.push_back(child.get());
  }
  if (!c.effect) {
    EXPECT_TRUE(effects.empty()) << c.tag << " shows no hit effect";
    return;
  }
  ASSERT_EQ(effects.size(), 1u) << c.tag;
  EXPECT_EQ(effects[0]->Name(), c.effect) << c.tag;
  // Her object keeps its position while inactive, so it can still be compared with the place of
  // the effect.
  EXPECT_EQ(effects[0]->Position(), girl->GetObject().Position()) << "where she was hidden";
  auto* burst = effects[0]->GetComponentInChildren<engine::ParticleEffect>(true);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->PlayCount(), 1u) << c.tag << ": the burst plays once";
}

// The values are tag, withLaser, stops, hidden, state and effect. Switch, Wall and DrawerTarget
// let her pass. Banana stops her in view, while the other tags also hide her, Rock and Untagged
// included. Only Fence and Laser leave an effect behind.
INSTANTIATE_TEST_SUITE_P(
    Tags, ContactTest,
    ::testing::Values(ContactCase{"Switch", true, false, false, GameController::State::Win},
                      ContactCase{"Banana", false, true, false, GameController::State::Fail},
                      ContactCase{"Hole", false, true, true, GameController::State::Fail},
                      ContactCase{"Fence", false, true, true, GameController::State::Fail, "Puff"},
                      ContactCase{"Monster", false, true, true, GameController::State::Fail},
                      ContactCase{"Laser", false, true, true, GameController::State::Fail, "Zap"},
                      ContactCase{"Wall", false, false, false, GameController::State::Win},
                      ContactCase{"DrawerTarget", false, false, false, GameController::State::Win},
                      ContactCase{"Rock", false, true, true, GameController::State::Fail},
                      ContactCase{"Untagged", false, true, true, GameController::State::Fail}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(Character, ABoySwitchLeavesAGirlLaserOnAndShakesItAndBothWorksForAnyone) {
  // The walker is a boy in both rounds, so a Girl laser must refuse him and a Both laser must
  // accept him.
  for (DrawerType laserType : {DrawerType::Girl, DrawerType::Both}) {
    KaveloFixture f;
    f.AddCharacter(DrawerType::Boy, {-3, 0});
    f.AddTarget(DrawerType::Boy, {3, 0});
    engine::Object* sw = f.AddBlock("Switch", {0, 0}, {0.5f, 0.5f}, Layers::OBSTACLE);
    sw->GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto* laser = sw->AddComponent<Item::Obstacle::Laser>();
    laser->type = laserType;
    engine::Object* beam = f.AddBlock("Laser", {0, 5}, {3, 0.2f}, Layers::OBSTACLE);
    laser->laser = engine::Ref<engine::Object>(beam);
    engine::Object* on = f.engine.CreateObject("On", sw);
    laser->on = engine::Ref<engine::Object>(on);
    f.engine.RunFrames(1);
    f.Stroke(KaveloFixture::Straight({-3, 0}, {3, 0}));
    // Keeps the largest sideways offset seen in any frame, because the shake is over by the time
    // the walk ends.
    float sway = 0;
    for (int i = 0; i < 90; ++i) {
      f.engine.RunFrames(1);
      sway = std::max(sway, std::fabs(on->LocalPosition().x));
    }
    bool refused = laserType == DrawerType::Girl;
    EXPECT_EQ(beam->ActiveSelf(), refused);
    // Works in both directions: a refused switch must move by more than 0.04, and an accepted one
    // must not.
    EXPECT_EQ(sway > 0.04f, refused) << "the switch the boy may not use shakes as he passes";
    // An exact comparison, so the shake has to put the part back at its resting place, not merely
    // near it.
    EXPECT_EQ(on->LocalPosition().x, 0) << "and comes back to rest";
  }
}

TEST(Character, TwoCharactersMeetingMakeExactlyOneFight) {
  KaveloFixture f;
  auto fightTemplate = engine::Object::CreateTemplate("Fight");
  f.controller->fightAnim = engine::Ref<engine::Object>(fightTemplate.get());
  Character* girl = f.AddCharacter(DrawerType::Girl, {-3, 0});
  Character* boy = f.AddCharacter(DrawerType::Boy, {3, 0});
  f.AddTarget(DrawerType::Girl, {3, 3});
  f.AddTarget(DrawerType::Boy, {-3, 3});
  std::vector<GameController::State> outcomes;
  auto token =
      GameController::onOutcome.Add([&](GameController::State s) { outcomes.push_back(s); });
  f.engine.RunFrames(1);
  // The two strokes mirror each other and share the stretch from x = -1 to 1 in opposite
  // directions. Their lengths are equal, so both walk at the same pace and meet near the middle
  // before they turn off to their targets.
  f.Stroke({{-3, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 1.5f}, {3, 3}});
  f.Stroke({{3, 0}, {1, 0}, {0, 0}, {-1, 0}, {-2, 1.5f}, {-3, 3}});
  f.engine.RunFrames(90);
  GameController::onOutcome.Remove(token);
  EXPECT_TRUE(girl->Lost());
  EXPECT_TRUE(boy->Lost());
  // Each names the other as what stopped it, so the meeting must be recorded on both sides.
  EXPECT_EQ(girl->StoppedBy(), boy->GetObject().Name());
  EXPECT_EQ(boy->StoppedBy(), girl->GetObject().Name());
  EXPECT_FALSE(girl->GetObject().ActiveSelf());
  EXPECT_FALSE(boy->GetObject().ActiveSelf());
  // Two characters lose in the same meeting, yet the list must hold a single Fail; a second report
  // would add another entry.
  EXPECT_EQ(outcomes, (std::vector<GameController::State>{GameController::State::Fail}));
  EXPECT_NE(f.level->GetObject().FindChild("Fight"), nullptr) << "the fight is shown";
}

}  // namespace
}  // namespace Controller::KaveloMode::Testing
