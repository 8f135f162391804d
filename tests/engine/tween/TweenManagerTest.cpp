/*
 * Checks how the tween manager ends tweens: by handle, all at once with or without completion,
 * through callbacks that change the set of tweens during an advance, and when a target is
 * destroyed. It also covers fades, float tweens, real time, inactive objects and zero durations.
 * Tests start tweens on the fixture's engine, step it in frames of a sixtieth of a second, then
 * compare values, callback flags and the count of active tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class Tweens : public testing::Test {
 protected:
  // Must stay declared before tweens, which is bound to a part of it.
  Engine engine;
  TweenManager& tweens = engine.Tweens();

  Object* At(const char* name, Vec2 position) {
    Object* object = engine.CreateObject(name);
    object->SetPosition(position);
    return object;
  }
  SpriteRenderer* Sprite(float alpha) {
    auto* sprite = engine.CreateObject("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetAlpha(alpha);
    return sprite;
  }
};

TEST_F(Tweens, KillStopsOneTweenWhereItIsWithoutCompleting) {
  Object* killed = At("killed", {0, 0});
  Object* other = At("other", {0, 0});
  bool killedCompleted = false;
  bool otherCompleted = false;
  TweenHandle handle = tweens.MovePath(*killed, {{10, 0}}, 1.0f)
                           .SetEase(Ease::Linear)
                           .OnComplete([&] { killedCompleted = true; })
                           .Handle();
  // Runs beside the killed tween, to show that Kill touches only the tween its handle names.
  tweens.MovePath(*other, {{10, 0}}, 1.0f).OnComplete([&] { otherCompleted = true; });

  engine.RunFrames(30);
  EXPECT_TRUE(tweens.IsActive(handle));
  tweens.Kill(handle);
  EXPECT_FALSE(tweens.IsActive(handle));
  // The second tween has had 90 frames by now, more than the 60 it needs, while the first stays at
  // the 5 units it had reached after 30.
  engine.RunFrames(60);
  ExpectNear(killed->Position(), {5, 0});
  EXPECT_FALSE(killedCompleted);
  EXPECT_TRUE(otherCompleted);

  SCOPED_TRACE("stale and empty handles are ignored");
  // This handle's tween is already gone, so the call must do nothing, as with a handle that never
  // named one.
  tweens.Kill(handle);
  tweens.Kill(TweenHandle{});
  EXPECT_FALSE(tweens.IsActive(TweenHandle{}));
}

TEST_F(Tweens, KillAllWithCompletionJumpsEachToItsEnd) {
  Object* walker = At("walker", {0, 0});
  SpriteRenderer* sprite = Sprite(0);
  std::vector<std::string> events;
  tweens.MovePath(*walker, {{1, 0}, {1, 1}}, 2.0f)
      .OnWaypoint([&](int index) { events.push_back("waypoint " + std::to_string(index)); })
      .OnComplete([&] { events.push_back("walk done"); });
  tweens.Fade(*sprite, 1, 2.0f).OnComplete([&] { events.push_back("fade done"); });
  float value = 0;
  // A float tween has no object of its own: it reads and writes the local through the two lambdas,
  // so value must outlive it.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 4, 2.0f);

  // Only 10 of 120 frames run, so the ends checked below can come only from the jump.
  engine.RunFrames(10);
  tweens.KillAll(true);
  ExpectNear(walker->Position(), {1, 1});
  EXPECT_FLOAT_EQ(sprite->Alpha(), 1);
  EXPECT_FLOAT_EQ(value, 4);
  // The jump reports the waypoints not yet passed, in order and before the completion, and the
  // tweens finish in the order they were started.
  EXPECT_EQ(events, (std::vector<std::string>{"waypoint 0", "waypoint 1", "waypoint 2", "walk done",
                                              "fade done"}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  engine.RunFrames(120);
  EXPECT_EQ(events.size(), 5u) << "nothing completes twice";
}

TEST_F(Tweens, KillAllWithoutCompletionLeavesEverythingWhereItIs) {
  Object* walker = At("walker", {0, 0});
  bool completed = false;
  tweens.MovePath(*walker, {{10, 0}}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  // 6 of 60 frames at linear ease cover a tenth of 10 units, so the walker must stay at 1.
  engine.RunFrames(6);
  tweens.KillAll(false);
  engine.RunFrames(60);
  ExpectNear(walker->Position(), {1, 0});
  EXPECT_FALSE(completed);
}

// The hint-hand pattern: each step starts the next from its completion, for ever.
class FadeMoveFadeCycle {
 public:
  FadeMoveFadeCycle(TweenManager& tweens, SpriteRenderer& hand, std::vector<Vec2> path)
      : _tweens(tweens), _hand(hand), _path(std::move(path)) {}

  void Start() {
    // The path must not be empty. The hand is put on its first point, so the later move begins
    // there and that first leg has no length.
    _hand.GetObject().SetPosition(_path[0]);
    _tweens.Fade(_hand, 1, 0.5f).OnComplete([this] { Move(); });
  }
  int cycles = 0;
  std::vector<std::string> steps;

 private:
  void Move() {
    steps.push_back("faded in");
    _tweens.MovePath(_hand.GetObject(), _path, 2.0f).OnComplete([this] { FadeOut(); });
  }
  void FadeOut() {
    steps.push_back("moved");
    _tweens.Fade(_hand, 0, 0.5f).OnComplete([this] {
      steps.push_back("faded out");
      ++cycles;
      // Called from inside a completion, so the manager has to accept a new tween while it is
      // finishing another.
      Start();
    });
  }

  TweenManager& _tweens;
  SpriteRenderer& _hand;
  std::vector<Vec2> _path;
};

TEST_F(Tweens, CompletionsChainACycleThatKeepsGoingUntilKillAll) {
  SpriteRenderer* hand = Sprite(0);
  FadeMoveFadeCycle cycle(tweens, *hand, {{0, 0}, {3, 0}, {3, 3}});
  cycle.Start();

  // 600 frames hold three rounds of 180 and leave 60 over, which puts the hand in the middle of
  // its fourth move.
  engine.RunFrames(60 * 10);
  EXPECT_GE(cycle.cycles, 3);
  EXPECT_EQ(cycle.steps[0], "faded in");
  EXPECT_EQ(cycle.steps[1], "moved");
  EXPECT_EQ(cycle.steps[2], "faded out");
  EXPECT_EQ(tweens.ActiveCount(), 1u);

  SCOPED_TRACE("kill-all completes the running step and ends the cycle there");
  std::size_t stepsBefore = cycle.steps.size();
  tweens.KillAll(true);
  // Completing the running step calls back into the cycle, which starts the next tween during the
  // kill. That one must be dropped without completing: if it were completed too, the kill would
  // run on through the chain, and if it survived, the cycle would go on.
  EXPECT_EQ(cycle.steps.size(), stepsBefore + 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  engine.RunFrames(60 * 4);
  EXPECT_EQ(cycle.steps.size(), stepsBefore + 1);
}

TEST_F(Tweens, CallbacksMayKillStartOrKillAllWhileTheManagerAdvances) {
  Object* a = At("a", {0, 0});
  Object* b = At("b", {0, 0});
  Object* c = At("c", {0, 0});
  // Captured by reference in the first completion and filled in further down; this works because
  // callbacks run only once the frames do.
  TweenHandle second;
  bool secondCompleted = false;
  bool thirdCompleted = false;
  bool startedLater = false;
  tweens.MovePath(*a, {{1, 0}}, 0.1f).OnComplete([&] {
    // The first two tweens are due on the same frame, the sixth. The first was started earlier and
    // finishes first, so its kill must still stop the second in the middle of that advance.
    tweens.Kill(second);
    tweens.MovePath(*a, {{2, 0}}, 0.1f).OnComplete([&] { startedLater = true; });
  });
  second = tweens.MovePath(*b, {{1, 0}}, 0.1f).OnComplete([&] { secondCompleted = true; }).Handle();
  tweens.MovePath(*c, {{1, 0}}, 5.0f)
      .OnUpdate([&] {
        // The tween asks for the end of all tweens, itself included, from its own update. It would
        // need 300 frames to finish by itself, so its completion within 20 can come only from
        // here.
        if (startedLater) tweens.KillAll(true);
      })
      .OnComplete([&] { thirdCompleted = true; });

  engine.RunFrames(20);
  EXPECT_FALSE(secondCompleted) << "killed by the first one's completion in the same frame";
  EXPECT_TRUE(startedLater);
  EXPECT_TRUE(thirdCompleted) << "its own update asked for kill-all with completion";
  ExpectNear(c->Position(), {1, 0});
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, ADestroyedTargetEndsItsTweenSilently) {
  Object* walker = At("walker", {0, 0});
  SpriteRenderer* sprite = Sprite(1);
  int callbacks = 0;
  TweenHandle walk =
      tweens.MovePath(*walker, {{10, 0}}, 1.0f).OnUpdate([&] { ++callbacks; }).Handle();
  TweenHandle fade = tweens.Fade(*sprite, 0, 1.0f).OnComplete([&] { ++callbacks; }).Handle();
  engine.RunFrames(10);
  callbacks = 0;

  walker->Destroy();
  sprite->GetObject().Destroy();
  engine.RunFrames(1);
  // Cleared again because the frame right after Destroy is not judged; from the next one on, no
  // callback may come.
  callbacks = 0;
  engine.RunFrames(1);
  EXPECT_FALSE(tweens.IsActive(walk));
  EXPECT_FALSE(tweens.IsActive(fade));
  EXPECT_EQ(callbacks, 0);

  SCOPED_TRACE("kill-all with completion skips a tween whose target died since");
  Object* doomed = At("doomed", {0, 0});
  bool completed = false;
  tweens.MovePath(*doomed, {{1, 0}}, 1.0f).OnComplete([&] { completed = true; });
  // Destroyed before the tween ever advanced, so there is neither a position to jump to nor a
  // completion to call.
  doomed->Destroy();
  engine.RunFrames(1);
  tweens.KillAll(true);
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, KeepRunningOnInactiveObjects) {
  Object* walker = At("walker", {0, 0});
  tweens.MovePath(*walker, {{6, 0}}, 1.0f).SetEase(Ease::Linear);
  // Half of 6 units is 3, as for an active object: switching the walker off does not pause its
  // tween.
  walker->SetActive(false);
  engine.RunFrames(30);
  ExpectNear(walker->Position(), {3, 0});
}

TEST_F(Tweens, RealTimeTweensIgnoreTheTimeScale) {
  Object* scaled = At("scaled", {0, 0});
  Object* real = At("real", {0, 0});
  tweens.MovePath(*scaled, {{1, 0}}, 0.5f).SetEase(Ease::Linear);
  tweens.MovePath(*real, {{1, 0}}, 0.5f).SetEase(Ease::Linear).SetRealTime(true);
  // Scaled time stands still from here, while 15 real frames are half of the 0.5 seconds.
  engine.GetTime().SetTimeScale(0);
  engine.RunFrames(15);
  ExpectNear(scaled->Position(), {0, 0});
  ExpectNear(real->Position(), {0.5f, 0});
}

TEST_F(Tweens, FadeGoesFromTheCurrentAlpha) {
  SpriteRenderer* sprite = Sprite(0.2f);
  tweens.Fade(*sprite, 1, 0.5f).SetEase(Ease::Linear);
  engine.RunFrames(15);
  // Half of the way from 0.2 to 1 is 0.2 + 0.4 = 0.6.
  EXPECT_NEAR(sprite->Alpha(), 0.6f, 1e-4f);
  engine.RunFrames(15);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 1);
}

TEST_F(Tweens, ALinkedFloatTweenEndsWithItsObject) {
  Object* owner = At("owner", {0, 0});
  float value = 0;
  TweenHandle handle = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f)
                           .SetLink(*owner)
                           .Handle();
  engine.RunFrames(1);
  owner->Destroy();
  engine.RunFrames(2);
  EXPECT_FALSE(tweens.IsActive(handle));
}

TEST_F(Tweens, AZeroDurationEndsAtTheFirstAdvance) {
  Object* walker = At("walker", {0, 0});
  bool completed = false;
  tweens.MovePath(*walker, {{2, 2}}, 0).OnComplete([&] { completed = true; });
  // Even without a duration the tween waits for a frame, and that one frame both moves the walker
  // to the end and completes it.
  engine.RunFrames(1);
  EXPECT_TRUE(completed);
  ExpectNear(walker->Position(), {2, 2});
}

}  // namespace
}  // namespace engine
