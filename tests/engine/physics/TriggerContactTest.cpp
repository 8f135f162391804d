/*
 * Checks when two overlapping colliders, at least one of them a trigger, are reported to their
 * objects, and how often. Walkers or a tween move an object, the fixed steps detect the overlap,
 * and ContactLog writes "receiver<-other" into a shared journal. Exact journal comparisons check
 * the number of reports as well as their order, in which the older collider's side is told first.
 * The later tests change the world from inside a hook, by destroying, hiding, disabling or moving
 * things, and check who is still told afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Notes every trigger contact its object is told of, and may act on it.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  std::vector<std::string>* journal = nullptr;
  // Optional action for the contact. It runs after the journal entry is written, so the entry
  // survives even if the action destroys or hides something.
  std::function<void(Collider& other)> react;

  void OnTriggerEnter(Collider& other) override {
    if (journal) journal->push_back(GetObject().Name() + "<-" + other.GetObject().Name());
    if (react) react(other);
  }
};

// Moves its object a fixed distance every frame, as a tween would.
class Walker : public ComponentOf<Walker> {
 public:
  Vec2 velocity;
  void OnUpdate() override {
    // The velocity is in units per second, so a speed of 2 moves the object 1/30 of a unit in a
    // frame of 1/60 s.
    GetObject().SetPosition(GetObject().Position() + velocity * GetEngine().GetTime().DeltaTime());
  }
};

class TriggerContactTest : public PhysicsFixture {
 protected:
  // Adds a new component at every call, so calling it twice gives one object two listeners.
  ContactLog* Log(Collider* collider) {
    auto* log = collider->GetObject().AddComponent<ContactLog>();
    log->journal = &journal;
    return log;
  }
  Walker* Walk(Collider* collider, Vec2 velocity) {
    auto* walker = collider->GetObject().AddComponent<Walker>();
    walker->velocity = velocity;
    return walker;
  }
  // Runs frames until `condition` holds, at most `limit`.
  void RunUntil(const std::function<bool()>& condition, int limit = 600) {
    // The condition is tested before each frame, so none runs if it already holds. Reaching the
    // limit is not reported; the checks after the call must notice it.
    for (int i = 0; i < limit && !condition(); ++i) engine.RunFrames(1);
  }

  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(TriggerContactTest, AMovingTriggerEnteringAStaticColliderTellsEachSideOnce) {
  BoxCollider* wall = Box("wall", {0, 0}, {2, 2});
  wall->GetObject().SetTag("Wall");
  CircleCollider* walker = Circle("walker", {-5, 0}, 0.5f, 0, true);
  std::string seenTag;
  Log(wall);
  Log(walker)->react = [&](Collider& other) { seenTag = other.GetObject().Tag(); };
  Walk(walker, {2, 0});

  RunUntil([&] { return !journal.empty(); });
  // The wall was created first, so its side is told first.
  EXPECT_EQ(journal, (Journal{"wall<-walker", "walker<-wall"}));
  EXPECT_EQ(seenTag, "Wall") << "the other collider carries its object's tag";
  float touchedAt = walker->GetObject().Position().x;
  // The overlap begins at x = -1.5, the wall's edge at -1 less the radius of 0.5. At 2 units per
  // second a 0.02 s step covers 0.04, and two steps are allowed.
  EXPECT_LE(touchedAt, -1.5f + 2 * 0.04f) << "told within a step of the first overlap";

  // The disc leaves the wall at x = 1.5, so at 1.4 the first contact is still going on.
  RunUntil([&] { return walker->GetObject().Position().x > 1.4f; });
  EXPECT_EQ(journal.size(), 2u) << "a continuing overlap does not begin again";
}

TEST_F(TriggerContactTest, ATriggerMovedByAPathTweenAcrossAStaticColliderTellsEachSideOnce) {
  BoxCollider* wall = Box("wall", {0, 0}, {2, 2});
  CircleCollider* walker = Circle("walker", {-5, 0}, 0.5f, 0, true);
  std::vector<const Collider*> toldOfWall;
  std::vector<const Collider*> toldOfWalker;
  Log(wall)->react = [&](Collider& other) { toldOfWalker.push_back(&other); };
  Log(walker)->react = [&](Collider& other) { toldOfWall.push_back(&other); };
  bool arrived = false;
  // 10 units in 2 s: 1/12 of a unit a frame. Tweens advance after the fixed steps of a frame.
  engine.Tweens()
      .MovePath(walker->GetObject(), {{5, 0}}, 2.0f)
      .SetEase(Ease::Linear)
      .OnComplete([&] { arrived = true; });

  RunUntil([&] { return !journal.empty(); });
  EXPECT_EQ(journal, (Journal{"wall<-walker", "walker<-wall"}));
  // Three frames of travel, 0.25 units, are allowed after the first overlap: tweened moves reach
  // the collider at a following fixed step.
  EXPECT_LE(walker->GetObject().Position().x, -1.5f + 3.0f / 12)
      << "the collider followed the tweened object: told within a step of the first overlap";

  RunUntil([&] { return arrived; });
  // The walker has stopped at x = 5, well clear of the wall. The extra frames would bring out a
  // late or repeated report.
  engine.RunFrames(10);
  ASSERT_TRUE(arrived);
  EXPECT_EQ(journal.size(), 2u) << "crossing the wall begins one contact only";
  // Compares addresses, so each hook must have received the other side's collider itself and not
  // its own.
  EXPECT_EQ(toldOfWalker, (std::vector<const Collider*>{walker}));
  EXPECT_EQ(toldOfWall, (std::vector<const Collider*>{wall}));
}

TEST_F(TriggerContactTest, LeavingAndEnteringAgainBeginsAgain) {
  BoxCollider* zone = Box("zone", {0, 0}, {2, 2}, 0, true);
  BoxCollider* walker = Box("walker", {-3, 0}, {1, 1});
  Log(zone);
  Walker* walk = Walk(walker, {3, 0});
  // The overlap lasts from x = -1.5 to 1.5, so at 3 the walker has fully left and the contact is
  // over.
  RunUntil([&] { return walker->GetObject().Position().x > 3; });
  EXPECT_EQ(journal, (Journal{"zone<-walker"})) << "a non-trigger entering a trigger counts too";

  walk->velocity = {-3, 0};
  RunUntil([&] { return walker->GetObject().Position().x < -3; });
  // Only the zone has a log, so each crossing adds a single entry.
  EXPECT_EQ(journal, (Journal{"zone<-walker", "zone<-walker"}));
}

TEST_F(TriggerContactTest, OverlapsBetweenCollidersThatNeverMoveBeginNoContact) {
  BoxCollider* laser = Box("laser", {0, 0}, {4, 0.5f}, 0, true);
  Log(laser);
  // Wall and hole both overlap the laser from the start. No object moves afterwards, so the 30
  // frames must pass without a report.
  Log(Box("wall", {1, 0}, {1, 3}));
  Log(Circle("hole", {-1, 0}, 0.5f, 0, true));
  engine.RunFrames(30);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerContactTest, CollidersOfOneObjectOrOfAParentAndChildNeverTouch) {
  BoxCollider* body = Box("body", {-4, 0}, {1, 1}, 0, true);
  body->GetObject().AddComponent<CircleCollider>()->isTrigger = true;
  Object* child = engine.CreateObject("sensor", &body->GetObject());
  child->AddComponent<BoxCollider>()->isTrigger = true;
  Log(body);
  // Movement makes contacts possible, so the silence below comes from how the colliders are
  // related and not from standing still.
  Walk(body, {1, 0});
  engine.RunFrames(30);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerContactTest, DisabledCollidersAndInactiveObjectsGiveNoContacts) {
  BoxCollider* wall = Box("wall", {0, 0}, {2, 2});
  BoxCollider* hidden = Box("hidden", {0, 4}, {2, 2});
  // One unit wide and five tall, it spans y from -0.5 to 4.5 and so sweeps over both the wall and
  // the hidden box.
  BoxCollider* walker = Box("walker", {-4, 2}, {1, 5}, 0, true);
  Log(wall);
  Log(hidden);
  Log(walker);
  wall->SetEnabled(false);
  hidden->GetObject().SetActive(false);
  Walk(walker, {2, 0});
  RunUntil([&] { return walker->GetObject().Position().x > 0; });
  EXPECT_TRUE(journal.empty());

  wall->SetEnabled(true);
  engine.RunFrames(2);
  // Enabling the wall again makes it the newest collider, so the walker now counts as the older
  // side although it was created later.
  EXPECT_EQ(journal, (Journal{"walker<-wall", "wall<-walker"}))
      << "a collider shown over a moving trigger begins a contact, the older side told first";
}

TEST_F(TriggerContactTest, DisablingEndsAContactAndEnablingAgainBeginsANewOne) {
  BoxCollider* zone = Box("zone", {0, 0}, {4, 4}, 0, true);
  BoxCollider* walker = Box("walker", {-3, 0}, {1, 1});
  Log(zone);
  Walk(walker, {1, 0});
  RunUntil([&] { return !journal.empty(); });
  walker->SetEnabled(false);
  // Three frames last 0.05 s and hold at least two fixed steps, so the disabled state is seen. The
  // walker moves only 0.05 units meanwhile and is still inside the zone when enabled again.
  engine.RunFrames(3);
  walker->SetEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(journal, (Journal{"zone<-walker", "zone<-walker"}));
}

TEST_F(TriggerContactTest, AHookThatDestroysTheOtherObjectIsSafeAndSilencesIt) {
  BoxCollider* walker = Box("walker", {-3, 0}, {1, 1}, 0, true);
  BoxCollider* banana = Box("banana", {0, 0}, {1, 1}, 0, true);
  Log(walker)->react = [](Collider& other) { other.GetObject().Destroy(); };
  Log(walker);  // a second listener on the same object: the contact is over by then
  Log(banana);
  Walk(walker, {3, 0});
  RunUntil([&] { return !journal.empty(); });
  engine.RunFrames(2);
  // The walker is older, so its first listener runs first, and the destruction stops both the
  // second listener and the banana's side.
  EXPECT_EQ(journal, (Journal{"walker<-banana"}))
      << "the banana's object is being destroyed: no one else is told";
  // The banana's collider has left the world, and the walker's remains.
  EXPECT_EQ(Physics().ColliderCount(), 1u);
}

TEST_F(TriggerContactTest, AHookThatHidesItsOwnObjectEndsTheContactForTheOtherSide) {
  BoxCollider* walker = Box("walker", {-3, 0}, {1, 1}, 0, true);
  BoxCollider* hole = Box("hole", {0, 0}, {1, 1}, 0, true);
  // Runs while the contact is being reported. The walker is the older side, so the hole has not
  // been told yet and is then skipped.
  Log(walker)->react = [&](Collider&) { walker->GetObject().SetActive(false); };
  Log(hole);
  Walk(walker, {3, 0});
  RunUntil([&] { return !journal.empty(); });
  engine.RunFrames(10);
  EXPECT_EQ(journal, (Journal{"walker<-hole"}));

  walker->GetObject().SetActive(true);
  engine.RunFrames(3);
  // Showing the walker again makes it the newer side, so this time the hole is told before the
  // walker's hook hides it once more.
  EXPECT_EQ(journal, (Journal{"walker<-hole", "hole<-walker", "walker<-hole"}))
      << "shown again over the hole, it begins a new contact once it moves";
}

TEST_F(TriggerContactTest, AHookThatDisablesTheOtherColliderSilencesItsLaterContacts) {
  BoxCollider* first = Box("first", {-3, 0}, {1, 1}, 0, true);
  // Starts as far from the banana as the first walker and at the same speed, which makes both
  // arrive together. It spans y from 0.7 to 1.7, so it touches the banana, whose top is at 1.5,
  // but not the first walker, whose top is at 0.5.
  BoxCollider* second = Box("second", {3, 1.2f}, {1, 1}, 0, true);
  BoxCollider* banana = Box("banana", {0, 0}, {1, 3}, 0, true);
  Log(first)->react = [](Collider& other) { other.SetEnabled(false); };
  Log(second);
  Log(banana);
  Walk(first, {3, 0});
  Walk(second, {-3, 0});
  RunUntil([&] { return !journal.empty(); });
  engine.RunFrames(10);
  // Disabling the banana in the first report cancels both its own side and its contact with the
  // second walker.
  EXPECT_EQ(journal, (Journal{"first<-banana"})) << "both walkers arrive in the same step";
}

TEST_F(TriggerContactTest, AHookMayMoveObjectsAndShowColliders) {
  BoxCollider* walker = Box("walker", {-3, 0}, {0.5f, 0.5f}, 0, true);
  BoxCollider* teleport = Box("teleport", {0, 0}, {1, 1}, 0, true);
  BoxCollider* exit = Box("exit", {10, 0}, {1, 1}, 0, true);
  exit->SetEnabled(false);
  Log(exit);
  Log(walker)->react = [&](Collider& other) {
    // The hook runs again for the exit, and without this check it would repeat the teleport.
    if (&other != teleport) return;
    teleport->SetEnabled(false);
    exit->SetEnabled(true);
    // The move happens inside the hook and lands the walker on the exit that was enabled just
    // before, which starts the next contact.
    walker->GetObject().SetPosition({10, 0});
  };
  Walk(walker, {3, 0});
  RunUntil([&] { return journal.size() >= 3; });
  engine.RunFrames(10);
  // The teleport has no log, so its side leaves no entry. The exit was enabled last and is
  // therefore told after the walker.
  EXPECT_EQ(journal, (Journal{"walker<-teleport", "walker<-exit", "exit<-walker"}));
}

}  // namespace
}  // namespace engine::test
