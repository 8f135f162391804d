/*
 * Checks the order and timing of component hooks, then copying of templates, scene loading,
 * searches by activity, and world transforms. The hook tests share one method: a component writes
 * a line for each hook into a journal owned by the test, and the test compares the whole sequence.
 * What the journals show is that create and shown run inside the activating call, start waits for
 * the next frame and precedes that frame's updates, and destruction comes at the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

namespace engine {
namespace {

// Records every hook it receives into a shared journal.
class Recorder : public ComponentOf<Recorder> {
 public:
  // Null until the test sets it, and hooks received before that go unrecorded. On an active
  // object, create and shown run inside AddComponent and are therefore missed.
  std::vector<std::string>* journal = nullptr;
  std::string label = "r";

  void OnCreate() override { Note("create"); }
  void OnShown() override { Note("shown"); }
  void OnHidden() override { Note("hidden"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const std::string& hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
};

TEST(Lifecycle, CreationThenShownThenStartOnTheNextFrame) {
  Engine engine;
  std::vector<std::string> journal;
  Object* object = engine.CreateObject("o");
  auto* recorder = object->AddComponent<Recorder>();
  recorder->journal = &journal;  // set after creation: creation ran inside AddComponent
  EXPECT_TRUE(journal.empty());

  Object* second = engine.CreateObject("second");
  // Deactivated before the component is attached, so that journal and label can be set while
  // create is still to come.
  second->SetActive(false);
  auto* late = second->AddComponent<Recorder>();
  late->journal = &journal;
  late->label = "late";
  EXPECT_TRUE(journal.empty()) << "an inactive object's component is created at activation";

  second->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:shown"}))
      << "the start hook never runs inside the activating call";

  // Both starts come before the first update, each group in the order in which the components were
  // attached.
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:shown", "r:start", "late:start",
                                               "r:update", "late:update"}));
}

TEST(Lifecycle, HiddenAndShownFollowActivationAndEnabledState) {
  Engine engine;
  std::vector<std::string> journal;
  Object* parent = engine.CreateObject("parent");
  Object* child = engine.CreateObject("child", parent);
  auto* recorder = child->AddComponent<Recorder>();
  recorder->journal = &journal;
  // Uses up the start hook, which would otherwise turn up in the sequence below.
  engine.RunFrames(1);
  journal.clear();

  // Switching the parent off hides the child's component though the child's own state is
  // unchanged.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  engine.RunFrames(1);
  parent->SetActive(true);
  recorder->SetEnabled(false);
  recorder->SetEnabled(true);
  // One pair comes from the parent and one from the enabled flag. The frame run while hidden adds
  // no update, and start does not run again on return.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:hidden", "r:shown", "r:hidden", "r:shown"}));
}

// Attaches a recorder named "born" to `target` at its first update.
class Spawner : public ComponentOf<Spawner> {
 public:
  std::vector<std::string>* journal = nullptr;
  Object* target = nullptr;

  void OnUpdate() override {
    if (!target) return;
    auto* born = target->AddComponent<Recorder>();
    born->journal = journal;
    born->label = "born";
    // Clearing the target makes this happen once; otherwise a recorder would be added in each
    // update.
    target = nullptr;
  }
};

class Inert : public ComponentOf<Inert> {};

TEST(Lifecycle, UpdatesKeepCreationOrderAsComponentsComeAndGo) {
  Engine engine;
  std::vector<std::string> journal;
  auto add = [&](Object& object, const char* label) {
    // An Inert, which overrides no hook, precedes each recorder, so the order has to hold with
    // components in between that have nothing to run.
    object.AddComponent<Inert>();
    auto* recorder = object.AddComponent<Recorder>();
    recorder->journal = &journal;
    recorder->label = label;
    return recorder;
  };
  Object* first = engine.CreateObject("first");
  Object* second = engine.CreateObject("second");
  add(*first, "a");
  auto* spawner = first->AddComponent<Spawner>();
  spawner->journal = &journal;
  // The new recorder lands on the second object but is created after "c", so creation order and
  // object order give different sequences.
  spawner->target = second;
  add(*second, "b");
  Object* third = engine.CreateObject("third");
  add(*third, "c");
  // The spawner adds "born" during this frame's updates. The journal is cleared afterwards, so the
  // record opens with the start of "born" in the next frame.
  engine.RunFrames(1);
  journal.clear();

  engine.RunFrames(1);
  // "c" still gets its update in the coming frame, then hidden and destroyed at the end of it.
  third->Destroy();
  engine.RunFrames(1);
  second->SetActive(false);
  engine.RunFrames(1);
  // "b" and "born" return to their old places: the last frame runs a, b, born, just as before they
  // were hidden.
  second->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"born:start", "a:update", "b:update", "c:update",
                                               "born:update", "a:update", "b:update", "c:update",
                                               "born:update", "c:hidden", "c:destroyed", "b:hidden",
                                               "born:hidden", "a:update", "b:shown", "born:shown",
                                               "a:update", "b:update", "born:update"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Engine engine;
  std::vector<std::string> journal;
  Object* object = engine.CreateObject("doomed");
  Object* child = engine.CreateObject("child", object);
  auto* recorder = child->AddComponent<Recorder>();
  recorder->journal = &journal;
  // References, unlike the raw pointers above, can be asked after the destruction whether their
  // target is still there.
  Ref<Object> objectRef(object);
  Ref<Recorder> recorderRef(recorder);

  // Destroyed during an update: the rest of the frame still sees it.
  struct Destroyer : ComponentOf<Destroyer> {
    Ref<Object> target;
    bool stillThereAfterDestroy = false;
    void OnUpdate() override {
      // Once the target is gone the reference reads absent, so later updates do nothing.
      if (!target) return;
      target->Destroy();
      stillThereAfterDestroy = static_cast<bool>(target);
    }
  };
  auto* destroyer = engine.CreateObject("destroyer")->AddComponent<Destroyer>();
  destroyer->target = objectRef;
  // One frame covers it all: the update calls Destroy and still sees the target, and the end of
  // the frame removes object, child and components.
  engine.RunFrames(1);

  EXPECT_TRUE(destroyer->stillThereAfterDestroy);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(recorderRef) << "components of destroyed children read absent too";
  EXPECT_EQ(journal.back(), "r:destroyed");
  EXPECT_EQ(engine.FindObject("doomed"), nullptr);
}

// A template whose components reference each other and an outside object.
class Linker : public ComponentOf<Linker> {
 public:
  // The fields cover a reference to an object, one to a component, one meant to leave the tree,
  // and a list that can mix both.
  Ref<Object> partner;
  Ref<Linker> peer;
  Ref<Object> outside;
  std::vector<Ref<Object>> many;
  void Reflect(FieldVisitor& v) override {
    v.Field("partner", partner);
    v.Field("peer", peer);
    v.Field("outside", outside);
    v.Field("many", many);
  }
};

TEST(Instantiate, ReferencesInsideTheTreePointIntoTheCopy) {
  Engine engine;
  Object* world = engine.CreateObject("world");
  auto root = Object::CreateTemplate("level");
  auto childA = Object::CreateTemplate("a");
  auto childB = Object::CreateTemplate("b");
  childA->SetParent(root.get(), false);
  childB->SetParent(root.get(), false);
  // Switched off on purpose: a reference to an inactive object, or to its component, has to be
  // redirected too, and the copy has to be inactive as well.
  childB->SetActive(false);
  childA->SetLocalPosition({2, 3});
  auto* linkA = childA->AddComponent<Linker>();
  auto* linkB = childB->AddComponent<Linker>();
  linkA->partner = childB;
  linkA->peer = Ref<Linker>(linkB);
  linkA->outside = Ref<Object>(world);
  // One element lies inside the tree and one outside, so each has to be decided by itself: the
  // first becomes the copy's "a", the second stays the original world object.
  linkA->many = {Ref<Object>(childA), Ref<Object>(world)};

  Object* parent = engine.CreateObject("parent");
  parent->SetLocalPosition({10, 0});
  Object* copy = engine.Instantiate(*root, parent);

  Object* copyA = copy->FindChild("a");
  Object* copyB = copy->FindChild("b");
  ASSERT_NE(copyA, nullptr);
  ASSERT_NE(copyB, nullptr);
  auto* copiedLink = copyA->GetComponent<Linker>();
  EXPECT_EQ(copiedLink->partner.Get(), copyB);
  EXPECT_EQ(copiedLink->peer.Get(), copyB->GetComponent<Linker>());
  EXPECT_EQ(copiedLink->outside.Get(), world) << "outside references are kept";
  EXPECT_EQ(copiedLink->many[0].Get(), copyA);
  EXPECT_EQ(copiedLink->many[1].Get(), world);
  EXPECT_FALSE(copyB->ActiveSelf());
  // The parent's (10, 0) plus the local (2, 3) gives (12, 3); the level root between them adds no
  // offset.
  EXPECT_EQ(copyA->Position(), Vec2(12, 3));
  EXPECT_EQ(linkA->partner.Get(), childB.get()) << "the template is untouched";
}

TEST(Instantiate, HooksRunOnlyForObjectsInTheWorld) {
  Engine engine;
  std::vector<std::string> journal;
  auto prefab = Object::CreateTemplate("prefab");
  auto* recorder = prefab->AddComponent<Recorder>();
  recorder->journal = &journal;
  // Frames pass without a single hook because a template belongs to no world.
  engine.RunFrames(2);
  EXPECT_TRUE(journal.empty());
  engine.Instantiate(*prefab);
  // These lines come from the copy. It writes to the same journal, so the pointer has to be
  // carried over before the create hook runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:shown"}));
}

TEST(Scenes, HeldLoadStaysAtNinetyPercentAndSurvivorsAreKept) {
  Engine engine;
  engine.RegisterScene("first", [](Engine& e) {
    e.CreateObject("keeper")->MarkSurvivor();
    e.CreateObject("scenery");
  });
  engine.RegisterScene("second", [](Engine& e) { e.CreateObject("new scenery"); });
  ASSERT_TRUE(engine.LoadScene("first"));
  std::vector<std::string> activated;
  // Added after the first scene was loaded, so only the second activation is recorded.
  engine.onSceneActivated.Add([&](const std::string& name) { activated.push_back(name); });

  // The false holds activation back: however many frames pass, progress stops at 0.9 and the old
  // scene stays in place.
  auto load = engine.LoadSceneAsync("second", false);
  ASSERT_NE(load, nullptr);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_NE(engine.FindObject("scenery"), nullptr);

  // One frame after the release is enough for the switch: "scenery" goes, the marked survivor
  // stays, and the new scene's builder has run.
  load->SetAllowActivation(true);
  engine.RunFrames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(engine.ActiveSceneName(), "second");
  EXPECT_EQ(activated, (std::vector<std::string>{"second"}));
  EXPECT_EQ(engine.FindObject("scenery"), nullptr);
  EXPECT_NE(engine.FindObject("keeper"), nullptr);
  EXPECT_NE(engine.FindObject("new scenery"), nullptr);
  // A name that was not registered gives null instead of a load, so callers have to check the
  // result.
  EXPECT_EQ(engine.LoadSceneAsync("nowhere"), nullptr);
}

TEST(Find, ComponentsByTypeAcrossRootsHonourActivity) {
  Engine engine;
  Object* a = engine.CreateObject("a");
  Object* b = engine.CreateObject("b");
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  b->SetActive(false);
  EXPECT_EQ(engine.FindComponents<Recorder>().size(), 1u);
  // Passing true includes components on inactive objects.
  EXPECT_EQ(engine.FindComponents<Recorder>(true).size(), 2u);
  EXPECT_EQ(engine.FindComponent<Recorder>(), a->GetComponent<Recorder>());
}

TEST(Transform, WorldPositionFollowsParentsRotationAndScale) {
  Engine engine;
  Object* parent = engine.CreateObject("parent");
  parent->SetLocalPosition({1, 1});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2});
  Object* child = engine.CreateObject("child", parent);
  // Scale, then rotation, then offset: (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2),
  // and moved by (1, 1) is (1, 3).
  child->SetLocalPosition({1, 0});
  EXPECT_NEAR(child->Position().x, 1, 1e-5);
  EXPECT_NEAR(child->Position().y, 3, 1e-5);
  child->SetPosition({5, 5});
  EXPECT_NEAR(child->Position().x, 5, 1e-5);
  EXPECT_NEAR(child->Position().y, 5, 1e-5);
  // Called without a second argument, SetParent keeps the world position, so the local one is
  // recomputed. The child becomes the second root.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->Position().x, 5, 1e-5);
  EXPECT_EQ(engine.Roots().size(), 2u);
}

TEST(Transform, OneWalkGivesWhatTheGettersGiveBitForBit) {
  struct Link {
    Vec2 position;
    float rotation;
    Vec2 scale;
  };
  // Links run from root to leaf. The last chain mixes negative scales, odd angles and a zero
  // scale, where a different order of operations would show in the rounding.
  const std::vector<std::vector<Link>> chains = {
      {{{1.5f, -2}, 0, {1, 1}}},
      {{{1, 1}, 90, {2, 2}}, {{1, 0}, 0, {1, 1}}},
      {{{0.3f, 7.1f}, 33.3f, {0.7f, -1.3f}},
       {{-2.2f, 0.9f}, -71, {3.1f, 0.4f}},
       {{5.5f, 1e-3f}, 12.25f, {1, 0}},
       {{0.1f, 0.2f}, 181, {-0.5f, 2.5f}}},
  };
  for (std::size_t c = 0; c < chains.size(); ++c) {
    Engine engine;
    Object* object = nullptr;
    for (const Link& link : chains[c]) {
      object = engine.CreateObject("link", object);
      object->SetLocalPosition(link.position);
      object->SetLocalRotation(link.rotation);
      object->SetLocalScale(link.scale);
    }
    Vec2 position;
    float rotation = 0;
    Vec2 scale;
    object->WorldTransform(position, rotation, scale);
    // Compared exactly, not with a tolerance, so WorldTransform has to do the same arithmetic in
    // the same order as the single getters. A change to one side has to be made on the other.
    EXPECT_EQ(position.x, object->Position().x) << "chain " << c;
    EXPECT_EQ(position.y, object->Position().y) << "chain " << c;
    EXPECT_EQ(rotation, object->Rotation()) << "chain " << c;
    EXPECT_EQ(scale.x, object->LossyScale().x) << "chain " << c;
    EXPECT_EQ(scale.y, object->LossyScale().y) << "chain " << c;
  }
}

}  // namespace
}  // namespace engine
