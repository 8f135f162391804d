/*
 * Drives the rewarded-video flow of AdsManager against a fake mediation, with frames run by hand
 * so that waits can be measured to the frame. A Scene wires engine, mediation, overlay and close
 * button together, and its Request collects the callback's results in a vector. The tests raise
 * mediation events, click the close button or run frames, then compare answers, shows, overlay
 * state and game time. Each table case gets its own Scene and runs one frame first, because the
 * manager's handlers are registered by then. The last test checks that those handlers disappear
 * with the engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/RootManager.h"
#include "game/services/AdsManager.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/core/Platform.h"

namespace {

// A scene with the ad manager, its loading overlay and close button, and a fake mediation.
struct Scene {
  // The raw pointers below come from objects created in this engine, so they must not be used
  // after it is gone.
  engine::Engine engine;
  std::shared_ptr<platform::FakeAdMediation> mediation =
      std::make_shared<platform::FakeAdMediation>();
  PluginManager::RootManager* root = nullptr;
  AdsManager* ads = nullptr;
  engine::Object* overlay = nullptr;
  engine::Button* closeButton = nullptr;
  // Holds one entry per callback call, so an empty list (no answer) stays distinct from {false}
  // (answered, not earned).
  std::vector<bool> answers;

  Scene() {
    // The mediation is installed before the manager is attached, so that it is already in place
    // when the manager starts and registers its handlers.
    platform::Platform::Install(engine).SetAdMediation(mediation);
    root = engine.CreateObject("RootManager")->AddComponent<PluginManager::RootManager>();
    overlay = engine.CreateObject("LoadingAds");
    closeButton = engine.CreateObject("btn_X_ads", overlay)->AddComponent<engine::Button>();
    overlay->SetActive(false);
    ads = AddAdsManager(*engine.CreateObject("AdsManager"));
  }
  // Builds the manager the way a scene does: fields first, then the component joins the world.
  AdsManager* AddAdsManager(engine::Object& object) {
    // AddComponent would attach the component before its fields are set, so it is built by hand
    // and attached last. The returned raw pointer relies on the object keeping the component once
    // the local shared_ptr ends.
    auto component = std::make_shared<AdsManager>();
    component->_loadingAds = overlay;
    component->btn_X_ads = closeButton;
    component->sdkKeyIS = "app-key";
    object.Attach(component);
    return component.get();
  }

  void Request() {
    // The callback captures this, so the Scene must stay in place while a request is open.
    ads->ShowVideoReward([this](bool earned) { answers.push_back(earned); });
  }
  void Frames(int count) { engine.RunFrames(count); }
  bool OverlayShown() const { return overlay->ActiveSelf(); }
};

TEST(RewardedVideo, MediationStartsBeforeTheFirstFrame) {
  Scene s;
  s.Frames(1);
  // The whole list is compared in order, so an extra, missing or reordered call fails the test.
  EXPECT_EQ(s.mediation->calls,
            (std::vector<std::string>{"clientSideCallbacks true", "validate",
                                      "metadata do_not_sell=false",
                                      "metadata Facebook_IS_CacheFlag=IMAGE", "init",
                                      "trackNetworkState true", "consent true"}));
  EXPECT_EQ(s.mediation->appKey, "app-key");
  EXPECT_EQ(s.mediation->onRewardedVideoAdRewarded.Count(), 1u) << "handlers registered once";
}

// Game time stands still while a video or its wait covers the screen, and runs again when
// they are gone, however the request ends.
TEST(RewardedVideo, GameTimeStandsStillUnderTheVideoAndItsWait) {
  using Play = std::function<void(Scene&)>;
  struct Case {
    const char* what;
    Play cover;
    Play uncover;
  } cases[] = {
      {"a video shown and closed",
       [](Scene& s) {
         s.mediation->available = true;
         s.Request();
       },
       [](Scene& s) { s.mediation->onRewardedVideoAdClosed.Raise(); }},
      {"a video that fails to show",
       [](Scene& s) {
         s.mediation->available = true;
         s.Request();
       },
       [](Scene& s) { s.mediation->onRewardedVideoAdShowFailed.Raise({}); }},
      {"the wait for a video, timed out", [](Scene& s) { s.Request(); },
       [](Scene& s) { s.Frames(260); }},
      {"the wait for a video, closed", [](Scene& s) { s.Request(); },
       [](Scene& s) { s.closeButton->Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.Frames(1);
    c.cover(s);
    // One frame lets the cover take effect before the clock is read; after that, 30 frames must
    // add exactly nothing.
    s.Frames(1);
    const double before = s.engine.GetTime().Now();
    s.Frames(30);
    EXPECT_EQ(s.engine.GetTime().Now(), before) << "no game time under the cover";
    c.uncover(s);
    s.Frames(2);
    const double after = s.engine.GetTime().Now();
    s.Frames(30);
    // 30 frames of 1/60 s make 0.5 s; the tolerance absorbs floating-point rounding in the sum.
    EXPECT_NEAR(s.engine.GetTime().Now() - after, 0.5, 1e-3) << "time runs again";
  }
}

TEST(RewardedVideo, OutcomesOfARequest) {
  using Play = std::function<void(Scene&)>;
  // A play may check intermediate states itself; the loop at the end compares the full list of
  // answers and the number of shows.
  struct Case {
    const char* what;
    Play play;
    std::vector<bool> answers;
    int shows;
  } cases[] = {
      {"test ads: true at once, nothing shown",
       [](Scene& s) {
         s.root->isTestAD = true;
         s.Request();
         EXPECT_EQ(s.answers, std::vector<bool>{true}) << "before ShowVideoReward returns";
         EXPECT_FALSE(s.OverlayShown());
       },
       {true},
       0},
      {"offline: nothing at all",
       [](Scene& s) {
         // A video is made available as well, so only the missing network can explain that nothing
         // is shown. The 300 frames outlast the 251-frame wait and would reveal a late false.
         s.engine.Identity().SetNetworkReachable(false);
         s.mediation->available = true;
         s.Request();
         EXPECT_FALSE(s.OverlayShown());
         EXPECT_FALSE(s.ads->onComplete);
         s.Frames(300);
       },
       {},
       0},
      {"ready at once: shown without the overlay, then reward and close in one frame",
       [](Scene& s) {
         s.mediation->available = true;
         s.Request();
         EXPECT_FALSE(s.OverlayShown());
         EXPECT_TRUE(s.ads->isShowingVideoReweard);
         // Both events arrive before the next frame, and the answer must wait for that frame.
         s.mediation->onRewardedVideoAdRewarded.Raise({});
         s.mediation->onRewardedVideoAdClosed.Raise();
         EXPECT_TRUE(s.answers.empty()) << "one frame after the report";
         s.Frames(1);
         EXPECT_EQ(s.answers, std::vector<bool>{true});
         EXPECT_FALSE(s.ads->isShowingVideoReweard);
         s.Frames(10);
       },
       {true},
       1},
      {"close then reward a few frames apart",
       [](Scene& s) {
         s.mediation->available = true;
         s.Request();
         s.mediation->onRewardedVideoAdOpened.Raise();
         s.mediation->onRewardedVideoAdClosed.Raise();
         s.Frames(3);
         // The reward comes three frames after the close and still counts. The second reward must
         // not add a second answer.
         s.mediation->onRewardedVideoAdRewarded.Raise({});
         s.Frames(1);
         s.mediation->onRewardedVideoAdRewarded.Raise({});
         s.Frames(5);
       },
       {true},
       1},
      {"closed without reward: no answer, cooldown restarted",
       [](Scene& s) {
         s.mediation->available = true;
         s.Request();
         s.mediation->onRewardedVideoAdClosed.Raise();
         s.Frames(5);
         EXPECT_FALSE(s.ads->isShowingVideoReweard);
         EXPECT_FALSE(s.ads->isCanshowADReumseCheck);
         // 540 frames are 9 s at 60 frames per second, and two more give a margin.
         s.Frames(60 * 9 + 2);
         EXPECT_TRUE(s.ads->isCanshowADReumseCheck) << "Timer_Resume 10 opens it after 9 s";
       },
       {},
       1},
      {"no video: the overlay stays 251 frames, then false once",
       [](Scene& s) {
         s.Request();
         EXPECT_TRUE(s.OverlayShown());
         s.Frames(250);
         EXPECT_TRUE(s.OverlayShown());
         EXPECT_TRUE(s.answers.empty());
         // Frame 251 is the first on which the wait gives up: it hides the overlay and answers
         // false together. The 300 frames after it show that false is not repeated.
         s.Frames(1);
         EXPECT_FALSE(s.OverlayShown());
         EXPECT_EQ(s.answers, std::vector<bool>{false});
         s.Frames(300);
       },
       {false},
       0},
      {"ready on the 10th frame of the wait: shown, no false",
       [](Scene& s) {
         s.Request();
         s.Frames(9);
         // The video turns up after nine frames, so the tenth one shows it. Running 300 more
         // passes the point where the wait would have timed out, proving that it was dropped.
         s.mediation->available = true;
         s.Frames(1);
         EXPECT_FALSE(s.OverlayShown());
         EXPECT_TRUE(s.ads->isShowingVideoReweard);
         s.Frames(300);
       },
       {},
       1},
      {"overlay closed after 1 s: no answer; the next request works",
       [](Scene& s) {
         s.Request();
         s.Frames(60);
         EXPECT_TRUE(s.closeButton->Click());
         EXPECT_FALSE(s.OverlayShown());
         // The closed wait would have ended within these 300 frames, so an empty list proves that
         // closing cancelled it.
         s.Frames(300);
         EXPECT_TRUE(s.answers.empty());
         s.mediation->available = true;
         s.Request();
         s.mediation->onRewardedVideoAdRewarded.Raise({});
         s.Frames(1);
       },
       {true},
       1},
      {"two requests while waiting: only the second is answered",
       [](Scene& s) {
         bool firstAnswered = false;
         // The first callback writes to a local flag instead of answers, so the final {false} can
         // only come from the second request. The 400 frames cover a full wait counted from that
         // second request.
         s.ads->ShowVideoReward([&firstAnswered](bool) { firstAnswered = true; });
         s.Frames(30);
         s.Request();
         s.Frames(400);
         EXPECT_FALSE(firstAnswered);
       },
       {false},
       0},
      {"a video that fails to show: no answer, showing mark cleared",
       [](Scene& s) {
         s.mediation->available = true;
         s.Request();
         s.mediation->onRewardedVideoAdShowFailed.Raise({});
         s.Frames(10);
         EXPECT_FALSE(s.ads->isShowingVideoReweard);
       },
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.Frames(1);
    c.play(s);
    EXPECT_EQ(s.answers, c.answers);
    EXPECT_EQ(s.mediation->shows, c.shows);
  }
}

TEST(RewardedVideo, EventsAfterTheManagerIsGoneReachNothing) {
  // The mediation is owned outside the block so that it outlives the engine and can still raise
  // events afterwards.
  auto mediation = std::make_shared<platform::FakeAdMediation>();
  {
    engine::Engine engine;
    platform::Platform::Install(engine).SetAdMediation(mediation);
    engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    engine.RunFrames(1);
    // Without a count above zero here, the zero below would also pass if nothing had ever been
    // registered.
    EXPECT_GT(mediation->onRewardedVideoAdClosed.Count(), 0u);
  }
  EXPECT_EQ(mediation->onRewardedVideoAdClosed.Count(), 0u);
  // A handler left behind would be called here after its manager had been destroyed.
  mediation->onRewardedVideoAdClosed.Raise();
}

}  // namespace
