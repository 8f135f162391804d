/*
 * Places one kind of obstacle at a time in the fixture's level, wires its references by hand and
 * runs a counted number of frames before reading position, collider or drawing. Sixty frames make
 * a second, which turns times into frame counts. Monsters wait for the level to execute, which a
 * finished stroke or a direct write to execute brings about; the fence and the halo go by time
 * alone, and rocks, teleports and dark items wait for a call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTween.h"
#include "game/obstacles/DarkItem.h"
#include "game/obstacles/Fence.h"
#include "game/obstacles/LaserFlicker.h"
#include "game/obstacles/Monster.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/Teleport.h"
#include "tests/game/kavelo_mode/KaveloFixture.h"

namespace Controller::KaveloMode::Testing {
namespace {

using engine::Vec2;

TEST(Monster, CountsItsDelayFromTheWalkThenChasesAndFreezesOnTheOutcome) {
  KaveloFixture f;
  Character* girl = f.AddCharacter(DrawerType::Girl, {-4, 0});
  f.AddTarget(DrawerType::Girl, {4, 0});
  engine::Object* object = f.engine.CreateObject("Monster", &f.level->GetObject());
  object->SetPosition({0, 6});
  auto* monster = object->AddComponent<Item::Obstacle::Monster>();
  monster->delay = 0.5f;
  monster->speed = 2;
  // Twice the delay passes here, so a timer that ran from the showing of the level would be past
  // 0.5 by now.
  f.engine.RunFrames(60);
  EXPECT_EQ(monster->Timer(), 0) << "the level is shown but nobody walks yet";
  girl->baseRange = 3;
  f.Stroke(KaveloFixture::Straight({-4, 0}, {4, 0}));
  f.engine.RunFrames(30);
  EXPECT_EQ(object->Position(), Vec2(0, 6)) << "still waiting out its delay";
  f.engine.RunFrames(5);
  EXPECT_EQ(monster->Chased(), girl);
  Vec2 before = object->Position();
  f.engine.RunFrames(30);
  // A straight distance between two moments: it falls a little short if the monster turns after
  // the walking girl, and the tolerance leaves room for that.
  float moved = Vec2::Distance(before, object->Position());
  EXPECT_NEAR(moved, 2 * 0.5f, 0.1f) << "speed 2 for half a second";
  f.controller->Fail();
  Vec2 frozen = object->Position();
  f.engine.RunFrames(10);
  EXPECT_EQ(object->Position(), frozen);
}

TEST(Monster, WithoutSpeedNeverMoves) {
  KaveloFixture f;
  engine::Object* object = f.engine.CreateObject("Monster", &f.level->GetObject());
  object->AddComponent<Item::Obstacle::Monster>();
  f.level->execute = true;
  f.engine.RunFrames(120);
  EXPECT_EQ(object->Position(), Vec2(0, 0));
}

// With no characters RandomCharacter gives null, and the monster stays put. It goes on looking, so
// a girl added after two seconds is chased one frame later.
TEST(Monster, InALevelWithoutCharactersFindsNobodyToChase) {
  KaveloFixture f;
  engine::Object* object = f.engine.CreateObject("Monster", &f.level->GetObject());
  object->SetPosition({1, 1});
  auto* monster = object->AddComponent<Item::Obstacle::Monster>();
  monster->speed = 2;
  f.level->execute = true;
  EXPECT_EQ(f.level->RandomCharacter(), nullptr);
  f.engine.RunFrames(120);
  EXPECT_EQ(monster->Chased(), nullptr);
  EXPECT_EQ(object->Position(), Vec2(1, 1));
  Character* girl = f.AddCharacter(DrawerType::Girl, {-4, 1});
  EXPECT_EQ(f.level->RandomCharacter(), girl);
  f.engine.RunFrames(1);
  EXPECT_EQ(monster->Chased(), girl) << "the first character of the level is chased";
}

TEST(Fence, ItsColliderIsOnOnlyWhileOut) {
  KaveloFixture f;
  engine::Object* object = f.AddBlock("Fence", {0, 0}, {1, 1}, Layers::OBSTACLE);
  auto* box = object->GetComponent<engine::BoxCollider>();
  box->SetEnabled(false);
  auto* fence = object->AddComponent<Item::Obstacle::Fence>();
  fence->box = engine::Ref<engine::BoxCollider>(box);
  fence->position1 = {0, 0};
  fence->position2 = {2, 0};
  f.engine.RunFrames(1);  // the cycle starts before the fence's first frame
  struct Sample {
    int frame;  // into the cycle
    bool on;
  };
  // Out at 0.5 s, back from 1 s, at rest from 1.5 s; the next cycle starts at 6 s.
  const Sample samples[] = {{15, false}, {33, true},   {85, true},
                            {93, false}, {300, false}, {395, true}};
  // Samples are counted from the start of the cycle, and the loop runs the difference: 15, 18, 52
  // frames and so on. The collider stays on during the way back: frame 85 is 1.42 s, before rest
  // begins at 1.5 s, and frame 93 is 1.55 s. Frame 395 is 6.58 s, just after the second move out
  // ends at 6.5 s.
  int at = 0;
  for (const Sample& s : samples) {
    f.engine.RunFrames(s.frame - at);
    at = s.frame;
    EXPECT_EQ(box->Enabled(), s.on) << "frame " << s.frame;
  }
}

// Two fences with the same timing run side by side, one with a tell and one without. Equal
// colliders in each frame show that the tell leaves the cycle alone; the recorded values are then
// searched for each move out.
TEST(Fence, ItsTellRisesBeforeEachMoveOutAndLeavesTheCycleAsItWas) {
  for (float timeDelay : {1.0f, 5.0f}) {
    SCOPED_TRACE(timeDelay);
    KaveloFixture f;
    struct Placed {
      engine::BoxCollider* box;
      engine::SpriteRenderer* tell = nullptr;
    };
    auto place = [&](float y, bool withTell) {
      engine::Object* object = f.AddBlock("Fence", {0, y}, {1, 1}, Layers::OBSTACLE);
      Placed placed{object->GetComponent<engine::BoxCollider>()};
      placed.box->SetEnabled(false);
      auto* fence = object->AddComponent<Item::Obstacle::Fence>();
      fence->box = engine::Ref<engine::BoxCollider>(placed.box);
      fence->position1 = {0, y};
      fence->position2 = {2, y};
      fence->timeDelay = timeDelay;
      if (withTell) {
        placed.tell = f.engine.CreateObject("Tell", &f.level->GetObject())
                          ->AddComponent<engine::SpriteRenderer>();
        placed.tell->SetEnabled(false);
        fence->tell = engine::Ref<engine::SpriteRenderer>(placed.tell);
      }
      return placed;
    };
    Placed told = place(0, true);
    Placed plain = place(3, false);
    std::vector<bool> on;
    std::vector<float> shown;
    // 14 s hold at least three moves out at either delay, which the last check demands.
    for (int frame = 0; frame < 60 * 14; ++frame) {
      f.engine.RunFrames(1);
      EXPECT_EQ(told.box->Enabled(), plain.box->Enabled()) << "frame " << frame;
      on.push_back(told.box->Enabled());
      shown.push_back(told.tell->Enabled() ? told.tell->Alpha() : 0);
    }
    // The tell takes its own time to rise, or the rest between two cycles if that is shorter.
    float rise = std::min(Item::Obstacle::Fence::TELL_SECONDS,
                          timeDelay - Item::Obstacle::Fence::MOVE_SECONDS);
    int riseFrames = static_cast<int>(rise * 60);
    int cycles = 0;
    for (int e = 1; e < static_cast<int>(on.size()); ++e) {
      if (!on[e] || on[e - 1]) continue;
      // No rest comes before the first move out, and the indexes below would fall under 0 for it.
      if (++cycles == 1) continue;  // the first move out starts with the level
      SCOPED_TRACE("out at frame " + std::to_string(e));
      // The collider comes on when the fence is fully out, 30 frames after it began to move.
      int moveOut = e - 30;
      EXPECT_EQ(shown[moveOut - riseFrames - 3], 0) << "nothing shows through most of the rest";
      EXPECT_GT(shown[moveOut - riseFrames + 3], 0) << "it rises";
      EXPECT_LT(shown[moveOut - riseFrames + 3], shown[moveOut - riseFrames / 2]);
      EXPECT_LT(shown[moveOut - riseFrames / 2], shown[e - 1]);
      EXPECT_NEAR(shown[e - 1], Item::Obstacle::Fence::TELL_ALPHA, 1e-4f)
          << "full while the fence comes out";
      EXPECT_EQ(shown[e + 2], 0) << "gone once the fence stands there";
    }
    EXPECT_GE(cycles, 3);
  }
}

TEST(LaserFlicker, TheHaloHumsDipsNowAndThenNeverGoesOutAndHoldsWhilePaused) {
  KaveloFixture f;
  engine::Object* beam = f.engine.CreateObject("Beam", &f.level->GetObject());
  engine::Object* halo = f.engine.CreateObject("Glow", beam);
  auto* glow = halo->AddComponent<engine::SpriteRenderer>();
  beam->AddComponent<Item::Obstacle::LaserFlicker>()->glow =
      engine::Ref<engine::SpriteRenderer>(glow);
  float dimmest = 1;
  float brightest = 0;
  int changes = 0;
  float previous = glow->Alpha();
  // In these two seconds the halo must dip below 0.6 at least once, but not below DIMMEST.
  for (int frame = 0; frame < 120; ++frame) {
    f.engine.RunFrames(1);
    float alpha = glow->Alpha();
    dimmest = std::min(dimmest, alpha);
    brightest = std::max(brightest, alpha);
    changes += alpha != previous;
    previous = alpha;
  }
  EXPECT_GE(dimmest, Item::Obstacle::LaserFlicker::DIMMEST) << "the halo never goes out";
  EXPECT_LT(dimmest, 0.6f) << "it drops low now and then";
  EXPECT_GT(brightest, 0.9f);
  EXPECT_GT(changes, 100) << "it changes nearly every frame";
  EXPECT_GT(halo->LocalScale().y, 0.7f);

  // Frames go on running, but with a time scale of 0 no game time passes in them.
  f.engine.GetTime().SetTimeScale(0);
  float held = glow->Alpha();
  f.engine.RunFrames(10);
  EXPECT_EQ(glow->Alpha(), held) << "a paused game holds the flicker";
}

TEST(Rock, SlidesOnce) {
  KaveloFixture f;
  engine::Object* object = f.engine.CreateObject("Rock", &f.level->GetObject());
  auto* tween = object->AddComponent<engine::UiTween>();
  tween->kind = engine::UiTween::Kind::Position;
  tween->toVector = {3, 0};
  tween->duration = 0.5f;
  auto* rock = object->AddComponent<Item::Obstacle::Rock>();
  rock->tween = engine::Ref<engine::UiTween>(tween);
  f.engine.RunFrames(1);
  rock->Move();
  f.engine.RunFrames(10);
  // This call falls 10 frames into a slide of 30 and must not carry the rock beyond 3.
  rock->Move();
  f.engine.RunFrames(40);
  EXPECT_TRUE(rock->moved);
  EXPECT_NEAR(object->LocalPosition().x, 3, 1e-4);
  // Moved back so that a second slide would show; the 40 frames below are enough for a whole one.
  object->SetLocalPosition({0, 0});
  rock->Move();
  f.engine.RunFrames(40);
  EXPECT_EQ(object->LocalPosition(), Vec2(0, 0)) << "a slid rock never slides again";
}

TEST(Teleport, SwitchesBothEndsAndHidesItsHintOnce) {
  KaveloFixture f;
  engine::Object* a = f.AddBlock("Teleport", {-2, 0}, {1, 1}, Layers::OBSTACLE);
  engine::Object* b = f.AddBlock("Teleport", {2, 0}, {1, 1}, Layers::OBSTACLE);
  engine::Object* hint = f.engine.CreateObject("hint", &f.level->GetObject());
  auto* endA = a->AddComponent<Item::Obstacle::Teleport>();
  auto* endB = b->AddComponent<Item::Obstacle::Teleport>();
  // The ends name each other, and a call on one has to switch the colliders of both.
  endA->other = engine::Ref<Item::Obstacle::Teleport>(endB);
  endB->other = engine::Ref<Item::Obstacle::Teleport>(endA);
  endA->col = engine::Ref<engine::Collider>(a->GetComponent<engine::BoxCollider>());
  endB->col = engine::Ref<engine::Collider>(b->GetComponent<engine::BoxCollider>());
  endA->tut = engine::Ref<engine::Object>(hint);
  // Position gives the place of the other end, not that of this one at x = -2.
  EXPECT_EQ(endA->Position(), Vec2(2, 0));
  endA->Active(false);
  EXPECT_FALSE(endA->col->Enabled());
  EXPECT_FALSE(endB->col->Enabled());
  EXPECT_FALSE(hint->ActiveSelf());
  // Shown again by hand, because a hint still hidden could not tell whether the second call hid
  // it.
  hint->SetActive(true);
  endA->Active(true);
  EXPECT_TRUE(endB->col->Enabled());
  EXPECT_TRUE(hint->ActiveSelf()) << "the hint is hidden on the first call only";
}

// Before the reveal the collider can still be switched off; after Active the same call leaves it
// on.
TEST(DarkItem, ARevealedItemStaysSolid) {
  KaveloFixture f;
  engine::Object* object = f.AddBlock("Dark", {0, 0}, {1, 1}, Layers::OBSTACLE);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->SetEnabled(false);
  auto* item = object->AddComponent<Item::Obstacle::DarkItem>();
  item->s = engine::Ref<engine::SpriteRenderer>(sprite);
  item->col = engine::Ref<engine::Collider>(object->GetComponent<engine::BoxCollider>());
  item->ActiveCollider(false);
  EXPECT_FALSE(item->col->Enabled());
  item->Active();
  EXPECT_TRUE(sprite->Enabled());
  item->ActiveCollider(false);
  EXPECT_TRUE(item->col->Enabled());
}

// Revealed, a hidden hazard grows from small to its size, once: seen again it stays as it is.
// Only its drawing grows; its collider keeps its size throughout.
TEST(DarkItem, ARevealGrowsItsDrawingOnceAndNeverItsCollider) {
  using Item::Obstacle::DarkItem;
  KaveloFixture f;
  engine::Object* object = f.AddBlock("Dark", {0, 0}, {1, 1}, Layers::OBSTACLE);
  // The drawing sits on a child, so scaling it leaves the collider on the parent as it is.
  engine::Object* figure = f.engine.CreateObject("Figure", object);
  // A size other than 1 shows that the growth is measured against the figure's own scale: it must
  // end at 1.5.
  figure->SetLocalScale({1.5f, 1.5f});
  auto* mesh = figure->AddComponent<engine::MeshRenderer>();
  mesh->SetEnabled(false);
  auto* item = object->AddComponent<DarkItem>();
  item->mesh = engine::Ref<engine::MeshRenderer>(mesh);
  item->col = engine::Ref<engine::Collider>(object->GetComponent<engine::BoxCollider>());
  item->Active();
  EXPECT_TRUE(mesh->Enabled());
  EXPECT_FLOAT_EQ(figure->LocalScale().x, 1.5f * DarkItem::REVEAL_FROM);
  EXPECT_TRUE(f.engine.Tweens().IsActive(item->revealTween));
  // Six frames leave the tween under way, so a restart would be seen as a jump back to the small
  // scale.
  f.engine.RunFrames(6);
  engine::Vec2 growing = figure->LocalScale();
  EXPECT_GT(growing.x, 1.5f * DarkItem::REVEAL_FROM);
  EXPECT_LT(growing.x, 1.5f);
  engine::TweenHandle first = item->revealTween;
  item->Active();
  EXPECT_EQ(figure->LocalScale(), growing) << "seen again: not started over";
  EXPECT_EQ(item->revealTween, first);
  // A whole reveal on top of the six frames already run, so the tween is over even if the cast
  // drops a fraction of a frame.
  f.engine.RunFrames(static_cast<int>(DarkItem::REVEAL_SECONDS * 60));
  EXPECT_EQ(figure->LocalScale(), engine::Vec2(1.5f, 1.5f));
  EXPECT_FALSE(f.engine.Tweens().IsActive(item->revealTween));
  EXPECT_EQ(object->LocalScale(), engine::Vec2(1, 1));
  EXPECT_EQ(item->col->GetObject().LossyScale(), engine::Vec2(1, 1));
}

}  // namespace
}  // namespace Controller::KaveloMode::Testing
