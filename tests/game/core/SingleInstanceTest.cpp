/*
 * Compares the two bases for components that exist once. DontDestroy creates its instance on first
 * use and keeps it across scene changes, while Singleton only knows an instance that a scene has
 * placed and loses it with that scene. Under both, a later copy removes its own object and never
 * starts. Two small components count their hooks in static counters, which World sets back for
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/DontDestroy.h"
#include "game/core/LoadingCamera.h"
#include "game/core/Singleton.h"

namespace Core {
namespace {

class Keeper : public engine::ComponentOf<Keeper, DontDestroy<Keeper>> {
 public:
  static constexpr const char* TYPE_NAME = "Keeper";
  static inline int inits = 0;
  static inline int starts = 0;
  void Init() override {
    // This override takes the place of the base's Init, so it has to call it itself. The counter
    // then shows which components got as far as Init.
    DontDestroy<Keeper>::Init();
    ++inits;
  }
  void OnStart() override { ++starts; }
};

class Scoped : public engine::ComponentOf<Scoped, Singleton<Scoped>> {
 public:
  static inline int starts = 0;
  void OnStart() override { ++starts; }
};

// The counters are static and outlast a test, so they are cleared here. The scenes are only
// registered, and each test loads the ones it needs. Their objects are named "a" and "b" to tell
// whose instance is current.
struct World {
  engine::Engine engine;
  World() {
    Keeper::inits = Keeper::starts = Scoped::starts = 0;
    engine.RegisterScene("one",
                         [](engine::Engine& e) { e.CreateObject("a")->AddComponent<Scoped>(); });
    engine.RegisterScene("two",
                         [](engine::Engine& e) { e.CreateObject("b")->AddComponent<Scoped>(); });
  }
};

TEST(DontDestroy, InstanceIsCreatedOnFirstUseNamedAfterTheTypeAndSurvives) {
  World w;
  w.engine.LoadScene("one");
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->GetObject().Name(), "Keeper");
  EXPECT_TRUE(keeper->GetObject().IsSurvivor());
  EXPECT_EQ(Keeper::inits, 1);
  EXPECT_EQ(Keeper::Instance(), keeper);
  // Replaces scene "one", in which the keeper was created, so the same pointer afterwards shows
  // that it survived.
  w.engine.LoadScene("two");
  w.engine.RunFrames(1);
  EXPECT_EQ(Keeper::Instance(), keeper);
  EXPECT_EQ(Keeper::inits, 1);
  EXPECT_EQ(w.engine.FindComponents<Keeper>(true).size(), 1u);
}

TEST(DontDestroy, ACopyRemovesItsObjectWithoutInitOrAnyLaterHook) {
  World w;
  Keeper* first = w.engine.CreateObject("placed")->AddComponent<Keeper>();
  // Instance must find the placed component and not create a second one.
  EXPECT_EQ(Keeper::Instance(), first) << "a placed component registers at creation";
  engine::Object* copyObject = w.engine.CreateObject("copy");
  copyObject->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::inits, 1);
  EXPECT_FALSE(copyObject->ActiveSelf());
  w.engine.RunFrames(1);
  EXPECT_EQ(w.engine.FindObject("copy"), nullptr);
  EXPECT_EQ(Keeper::starts, 1) << "only the instance reaches its first frame";
  EXPECT_EQ(Keeper::Instance(), first);
}

TEST(DontDestroy, AnInstanceBeingDestroyedIsReplaced) {
  World w;
  Keeper* first = Keeper::Instance();
  // No frame runs before the next call, so Instance must itself turn down an instance that is on
  // its way out and create a new one.
  first->GetObject().Destroy();
  Keeper* second = Keeper::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(Keeper::inits, 2);
  // Once the old object is gone, its end must not have cleared the registration of the new one.
  w.engine.RunFrames(1);
  EXPECT_EQ(Keeper::Instance(), second);
}

TEST(DontDestroy, LoadingCameraIsOneProcessLongObject) {
  World w;
  LoadingCamera* camera = LoadingCamera::Instance();
  EXPECT_EQ(camera->GetObject().Name(), "LoadingCamera");
  EXPECT_TRUE(camera->GetObject().IsSurvivor());
}

TEST(Singleton, ACopyInTheSameSceneRemovesItself) {
  World w;
  // Unlike DontDestroy, asking for the instance does not create one.
  EXPECT_EQ(Scoped::Instance(), nullptr);
  w.engine.LoadScene("one");
  Scoped* first = Scoped::Instance();
  ASSERT_NE(first, nullptr);
  engine::Object* copy = w.engine.CreateObject("copy");
  copy->AddComponent<Scoped>();
  w.engine.RunFrames(1);
  EXPECT_EQ(Scoped::Instance(), first);
  EXPECT_EQ(w.engine.FindObject("copy"), nullptr);
  EXPECT_EQ(Scoped::starts, 1) << "the copy never reaches its first frame";
  EXPECT_FALSE(first->GetObject().IsSurvivor());
}

TEST(Singleton, TheNextSceneRegistersItsOwn) {
  World w;
  w.engine.LoadScene("one");
  // A Ref turns false when its component is gone, where a plain pointer would be left dangling.
  engine::Ref<Scoped> first(Scoped::Instance());
  w.engine.LoadScene("two");
  EXPECT_FALSE(first) << "the unloaded scene's instance is gone";
  ASSERT_NE(Scoped::Instance(), nullptr);
  // "b" is the name given by scene "two", so this is the new scene's own component.
  EXPECT_EQ(Scoped::Instance()->GetObject().Name(), "b");
}

}  // namespace
}  // namespace Core
