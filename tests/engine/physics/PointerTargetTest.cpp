/*
 * Checks how a pointer press finds its object and stays with it until the release. A test places
 * box colliders, attaches a component that journals pointer hooks and updates, and queues events
 * at world points that are converted to screen pixels; running a frame then delivers them. The
 * cases cover capture, a press on empty space, which of several overlapping colliders wins, and a
 * child's collider taking the press for its parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

// Notes pointer hooks and updates of its object, in the order they run.
class PointerLog : public ComponentOf<PointerLog> {
 public:
  std::vector<std::string>* journal = nullptr;

  // Without this answer an object's collider is passed over by presses, as the "switch" test below
  // relies on.
  [[nodiscard]] bool TakesPointer() const override { return true; }
  void OnPointerPress() override { Note("press"); }
  void OnPointerDrag() override { Note("drag"); }
  void OnPointerRelease() override { Note("release"); }
  void OnUpdate() override { Note("update"); }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(GetObject().Name() + ":" + what);
  }
};

// A camera of half-height 5 at the origin on the default 1080 x 1920 screen: the screen's
// centre (540, 960) is the world's origin and 192 pixels make a world unit.
class PointerTargetTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    Object* camera = engine.CreateObject("camera");
    camera->SetTag(Camera::MAIN_TAG);
    camera->AddComponent<Camera>()->orthographicSize = 5;
  }

  // Screen y grows downwards, hence the minus. The factor is 1920 pixels over a visible height of
  // 10 units. World (1.2, 0.8) becomes (770.4, 806.4).
  static Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 - world.y * 192}; }

  void Listen(Collider* collider) {
    collider->GetObject().AddComponent<PointerLog>()->journal = &journal;
  }
  void Frame(Input::PointerEvent event, Vec2 world) {
    // The event is only queued here and takes effect in the frame that follows, so both steps
    // belong together.
    engine.GetInput().QueuePointer(event, Screen(world));
    engine.RunFrames(1);
  }

  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(PointerTargetTest, APressCapturesThePointerUntilReleasedAnywhere) {
  // The box is centred on (1, 1) with sides of 1, so it spans 0.5 to 1.5 on both axes and holds
  // the press at (1.2, 0.8).
  BoxCollider* character = Box("character", {1, 1}, {1, 1});
  Listen(character);
  engine.RunFrames(1);
  journal.clear();

  Frame(Input::PointerEvent::Down, {1.2f, 0.8f});
  EXPECT_EQ(journal, (Journal{"character:press", "character:update"}))
      << "pointer hooks run before that frame's updates";
  Frame(Input::PointerEvent::Move, {1.4f, 1});
  Frame(Input::PointerEvent::Move, {4, -3});
  // No event is queued for this frame, yet it still adds a drag: a captured pointer drags in each
  // frame until the release, moved or not.
  engine.RunFrames(1);
  Frame(Input::PointerEvent::Up, {-4, 3});
  engine.RunFrames(1);
  EXPECT_EQ(journal,
            (Journal{"character:press", "character:update", "character:drag", "character:update",
                     "character:drag", "character:update", "character:drag", "character:update",
                     "character:release", "character:update", "character:update"}))
      << "dragging off the collider keeps the capture; the release comes wherever it is";
}

TEST_F(PointerTargetTest, APressOnNoColliderCapturesNothing) {
  BoxCollider* character = Box("character", {1, 1}, {1, 1});
  Listen(character);
  engine.RunFrames(1);
  journal.clear();
  Frame(Input::PointerEvent::Down, {-1, -1});
  // Moving onto the collider with the pointer already down starts no capture; that is decided at
  // the press, so only updates are recorded.
  Frame(Input::PointerEvent::Move, {1, 1});
  Frame(Input::PointerEvent::Up, {1, 1});
  EXPECT_EQ(journal, (Journal{"character:update", "character:update", "character:update"}));
}

TEST_F(PointerTargetTest, ThePressGoesToTheTopmostColliderTriggersAndAllLayersIncluded) {
  BoxCollider* below = Box("below", {0, 0}, {2, 2}, 5);
  // Made after "below" and therefore on top, though it is a trigger on another layer.
  BoxCollider* above = Box("above", {0, 0}, {1, 1}, 9, true);
  EXPECT_EQ(Physics().PointerTargetAt({0, 0}), &above->GetObject());
  // The sizes are full sides: "above" reaches to 0.5 and "below" to 1, so x = 0.8 meets only the
  // lower one.
  EXPECT_EQ(Physics().PointerTargetAt({0.8f, 0}), &below->GetObject());
  // Takes effect at once, with no frame run before the next query.
  above->SetEnabled(false);
  EXPECT_EQ(Physics().PointerTargetAt({0, 0}), &below->GetObject());
  EXPECT_EQ(Physics().PointerTargetAt({3, 0}), nullptr);
}

TEST_F(PointerTargetTest, AColliderThatTakesNoPressesDoesNotHideOneThatDoes) {
  BoxCollider* character = Box("character", {0, 0}, {1, 1});
  Listen(character);
  // Newer and on top, but it has no PointerLog, so the press goes through to the character.
  Box("switch", {0, 0}, {0.6f, 0.6f}, 11, true);
  engine.RunFrames(1);
  journal.clear();
  Frame(Input::PointerEvent::Down, {0, 0});
  EXPECT_EQ(journal, (Journal{"character:press", "character:update"}))
      << "the switch under the character's feet is newer, but nobody presses it";
}

TEST_F(PointerTargetTest, AChildsColliderTakesPressesForItsParent) {
  BoxCollider* body = Box("character", {0, 0}, {0.6f, 0.8f}, 0, true);
  Listen(body);
  Object* area = engine.CreateObject("pressArea", &body->GetObject());
  // The body's box ends at y = 0.4 and this one at 0.8, so the press at 0.7 hits the child alone.
  // The child has no listener, and the hooks run on the parent.
  area->AddComponent<BoxCollider>()->size = {1.2f, 1.6f};
  engine.RunFrames(1);
  journal.clear();
  Frame(Input::PointerEvent::Down, {0, 0.7f});
  Frame(Input::PointerEvent::Up, {0, 0.7f});
  EXPECT_EQ(journal, (Journal{"character:press", "character:update", "character:release",
                              "character:update"}))
      << "a press on the head, above the body's own box";
}

}  // namespace
}  // namespace engine::test
