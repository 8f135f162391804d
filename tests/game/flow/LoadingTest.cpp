/*
 * Drives the launch screen frame by frame on a bare engine and checks when it switches scene, what
 * its bar and label show, how its in-scene fade times an action, and when the app-open ad appears.
 * Each test builds a LoadingScreen, which wires a Loading component by hand and records activated
 * scene names in `scenes`. Launch() steps the engine until that list is no longer empty, so a test
 * that wants to see a second switch has to clear it first. The inputs are the stored GameData
 * flags, `levelLoadDone` and the ad hooks, set after the screen is built and before the frames
 * that depend on them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"

namespace Controller {
namespace {

// The loading screen's objects as the first scene lays them out, and two empty scenes.
struct LoadingScreen {
  engine::Engine engine;
  Loading* loading = nullptr;
  engine::Object* loadingGo = nullptr;
  engine::Object* camGo = nullptr;
  engine::UiTween* fade = nullptr;
  std::vector<std::string> scenes;

  LoadingScreen() {
    // A fixed seed gives each screen the same random numbers, so the frame count of one launch can
    // be compared with another's.
    engine.GetRandom().Seed(7);
    for (const char* name : {"game_fix", "home_fix", "maze"}) {
      engine.RegisterScene(name, [](engine::Engine&) {});
    }
    // The callback keeps `this`: a copied or moved LoadingScreen would still have its scene names
    // written to the original's list.
    engine.onSceneActivated.Add([this](const std::string& s) { scenes.push_back(s); });
    camGo = engine.CreateObject("LoadingCamera");
    // Tests read camGo and its children after the scene switch, so these must not go away with the
    // old scene.
    camGo->MarkSurvivor();
    loadingGo = engine.CreateObject("loadingGo", camGo);
    auto* fill = engine.CreateObject("fill", loadingGo)->AddComponent<engine::UiImage>();
    auto* label = engine.CreateObject("percent", loadingGo)->AddComponent<engine::Label>();
    fade = engine.CreateObject("fade", camGo)->AddComponent<engine::UiTween>();
    fade->duration = 0.5f;
    engine::Object* object = engine.CreateObject("Loading");
    // Kept inactive while the references are set, so the component is activated with all of them
    // in place.
    object->SetActive(false);
    loading = object->AddComponent<Loading>();
    loading->loadingGo = engine::Ref<engine::Object>(loadingGo);
    loading->camGo = engine::Ref<engine::Object>(camGo);
    loading->loadingFill = engine::Ref<engine::UiImage>(fill);
    loading->percent = engine::Ref<engine::Label>(label);
    loading->fade = engine::Ref<engine::UiTween>(fade);
    object->SetActive(true);
  }
  // Runs until the launch has switched scenes; the frames it took.
  int Launch(int limit = 3000) {
    int frames = 0;
    // The limit ends the loop silently, so a launch that never switches returns 3000 and the
    // caller's own checks must notice. With `scenes` already filled, no frame runs and the result
    // is 0.
    while (scenes.empty() && frames < limit) {
      engine.RunFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST(Loading, FirstLaunchOpensTheGameAndLaterLaunchesTheHome) {
  for (bool launchedBefore : {false, true}) {
    const char* expected = launchedBefore ? "home_fix" : "game_fix";
    LoadingScreen screen;
    Data::GameData::SetLoadLevel(launchedBefore);
    screen.loading->levelLoadDone = true;
    screen.Launch();
    ASSERT_EQ(screen.scenes, std::vector<std::string>{expected});
    // Holds in both rounds, so a first launch, which starts with the flag false, has to set it
    // itself.
    EXPECT_TRUE(Data::GameData::LoadLevel());
    EXPECT_FALSE(screen.loadingGo->ActiveSelf());
    EXPECT_FALSE(screen.camGo->ActiveSelf());
    EXPECT_GE(screen.loading->countLoad, 0.9f);
  }
}

TEST(Loading, TheBarWaitsForALevelButNotForever) {
  LoadingScreen screen;
  // `levelLoadDone` stays false, so these 1800 frames (30 s) must cover both the filling of the
  // bar and the whole wait.
  screen.engine.RunFrames(60 * 30);
  EXPECT_FALSE(screen.scenes.empty()) << "no level ever loaded: the launch goes on after a limit";
}

TEST(Loading, ALaunchWithNoLevelComingGoesOnOnceTheBarIsFull) {
  int readyFrames = 0;
  {
    LoadingScreen ready;
    ready.loading->levelLoadDone = true;
    readyFrames = ready.Launch();
  }
  LoadingScreen pastTheEnd;
  // The stored level lies past this empty catalogue's list, so it asks for no level at all.
  pastTheEnd.engine.CreateObject("LevelManager")->AddComponent<LevelManager>();
  // Exact equality is possible because both screens use the same seed; the extra LevelManager must
  // not cost a single frame.
  EXPECT_EQ(pastTheEnd.Launch(), readyFrames);
  // Rules out that the launch went on because something reported a level as loaded.
  EXPECT_FALSE(pastTheEnd.loading->levelLoadDone);
  EXPECT_FALSE(pastTheEnd.scenes.empty());
}

// Once the bar is full the launch waits for the first level: until it arrives, and when it
// never does, for LEVEL_WAIT_LIMIT seconds.
TEST(Loading, TheWaitEndsWhenTheLevelArrivesOrAtTheLimit) {
  int readyFrames = 0;
  {
    LoadingScreen ready;
    ready.loading->levelLoadDone = true;
    readyFrames = ready.Launch();
  }
  const int limitFrames = static_cast<int>(Loading::LEVEL_WAIT_LIMIT * 60);
  // 120 stands for a level arriving two seconds after the bar is full, -1 for one that never
  // arrives.
  for (int arrival : {120, -1}) {
    SCOPED_TRACE(arrival);
    LoadingScreen screen;
    screen.engine.RunFrames(readyFrames + (arrival < 0 ? 0 : arrival));
    if (arrival >= 0) screen.loading->levelLoadDone = true;
    // Adds the frames run by hand to those Launch() still needed: about readyFrames + 120 for the
    // late level, and readyFrames plus the full limit when none comes.
    const int frames = readyFrames + (arrival < 0 ? 0 : arrival) + screen.Launch();
    EXPECT_NEAR(frames, readyFrames + (arrival < 0 ? limitFrames : arrival), 2);
  }
}

TEST(Loading, ThePercentLabelShowsTwoDigits) {
  LoadingScreen screen;
  // A one-digit percentage has to be padded, which puts the sign third; only its place is checked,
  // not the digits.
  screen.loading->loadingFill->fillAmount = 0.05f;
  screen.engine.RunFrames(1);
  EXPECT_EQ(screen.loading->percent->text.substr(0, 3).back(), '%');
  screen.loading->countLoad = 0.99f;
  screen.loading->loadingFill->fillAmount = 0.99f;
  screen.engine.RunFrames(1);
  EXPECT_EQ(screen.loading->percent->text, "99%");
}

TEST(Loading, AnInSceneFadeRunsItsActionHalfASecondIn) {
  LoadingScreen screen;
  screen.loading->levelLoadDone = true;
  screen.Launch();
  int ranAt = -1;
  int frame = 0;
  screen.loading->LoadActiveScene([&] { ranAt = frame; });
  EXPECT_TRUE(screen.camGo->ActiveSelf());
  // `ranAt` takes the zero-based index of the running frame, so an action in the 30th frame (0.5
  // s) records 29. At index 88, 89 frames have run, which is 1.48 s.
  for (; frame < 120; ++frame) {
    screen.engine.RunFrames(1);
    if (frame == 88) {
      EXPECT_TRUE(screen.camGo->ActiveSelf()) << "still covered at 1.48 s";
    }
  }
  EXPECT_NEAR(ranAt, 29, 1) << "0.5 s after the call";
  EXPECT_FALSE(screen.camGo->ActiveSelf()) << "uncovered after 1.5 s";
}

TEST(Loading, ASceneSwitchKeepsTheLoadingScreenUpForAtLeastASecondAndAQuarter) {
  LoadingScreen screen;
  screen.loading->levelLoadDone = true;
  screen.Launch();
  screen.scenes.clear();
  screen.loading->Load("maze");
  int frames = 0;
  // The launch left loadingGo inactive, so Load() must show it again at once or this loop ends
  // with zero frames. 75 frames are a second and a quarter.
  while (screen.loadingGo->ActiveSelf() && frames < 300) {
    screen.engine.RunFrames(1);
    ++frames;
    if (frames == 61) {
      EXPECT_TRUE(screen.loading->IsDone()) << "the label stops after 1 s";
    }
  }
  EXPECT_GE(frames, 75);
  EXPECT_EQ(screen.scenes, std::vector<std::string>{"maze"});
}

// The launch's app-open ad, seen through the loading screen's hook: how often it was asked to
// show, and at which step of the bar.
TEST(Loading, TheLaunchShowsOneAppOpenAdOnlyAfterTheHudWasSeenInAnEarlierRun) {
  struct Case {
    const char* what;
    bool openApp;
    int readyFromFrame;  // -1: never
    int shows;
  } cases[] = {
      {"the HUD was seen and an ad is ready: shown at the first step", true, 0, 1},
      {"a fresh install: no ad however ready", false, 0, 0},
      {"no ad ready: normal stepping", true, -1, 0},
      {"an ad that becomes ready later is shown at the next step", true, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadingScreen screen;
    Data::GameData::SetOpenApp(c.openApp);
    screen.loading->levelLoadDone = true;
    int frame = 0;
    int shows = 0;
    int shownAt = -1;
    screen.loading->appOpenAd.isAdAvailable = [&] {
      return c.readyFromFrame >= 0 && frame >= c.readyFromFrame;
    };
    screen.loading->appOpenAd.showAdIfAvailable = [&] {
      ++shows;
      shownAt = frame;
    };
    for (; screen.scenes.empty() && frame < 3000; ++frame) {
      screen.engine.RunFrames(1);
      // `frame` is raised only after the body, so equality means the ad was shown in the frame
      // just run. The fill is at 0.99 in that same frame, while the label is checked one frame
      // later.
      if (shows == 1 && shownAt == frame) {
        EXPECT_FLOAT_EQ(screen.loading->loadingFill->fillAmount, 0.99f);
      }
      if (shows == 1 && shownAt == frame - 1) {
        EXPECT_EQ(screen.loading->percent->text, "99%");
      }
    }
    EXPECT_EQ(shows, c.shows);
    EXPECT_EQ(screen.loading->IsShowADLoading(), c.shows == 1);
    if (c.readyFromFrame == 0 && c.shows == 1) {
      EXPECT_EQ(shownAt, 0) << "the first step";
      // One frame for the first step plus at most 90 for its 1.5 s wait makes 91.
      EXPECT_LE(frame, 91) << "on to the level after that step's wait (at most 1.5 s)";
    }
    if (c.readyFromFrame > 0) {
      EXPECT_GE(shownAt, c.readyFromFrame);
    }
  }
}

}  // namespace
}  // namespace Controller
