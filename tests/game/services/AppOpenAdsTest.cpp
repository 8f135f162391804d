/*
 * Runs the ad manager on fake SDKs and checks when app-open ads are loaded, shown and reported.
 * Completing the SDK start triggers the first load, and a filled load gives the manager an ad to
 * hold. It shows that ad on a direct call, or on a return to the foreground if the gate is open.
 * Once the ad is used up, the manager asks for the next. Tests play the SDK's part by raising
 * events on the fakes, while frames drive the cooldown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/AdsManager.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/ads/FakeAppOpenAds.h"
#include "platform/analytics/FakeAnalytics.h"
#include "platform/attribution/FakeAttribution.h"
#include "platform/core/Platform.h"

namespace {

using AppState = engine::Engine::AppState;

// Attribution that notes how many analytics events were logged before each record it tracks,
// so that a test can tell which of the two services heard of a revenue first.
struct OrderedAttribution : platform::FakeAttribution {
  // Not owned, and null until Scene sets it. It must be set before the first revenue arrives,
  // because tracking reads it without a check.
  platform::FakeAnalytics* analytics = nullptr;
  std::vector<std::size_t> eventsBefore;

  void TrackAdRevenue(const platform::AdRevenue& revenue) override {
    // Counted on arrival: 0 means attribution heard first, 1 would mean the analytics event had
    // already been logged.
    eventsBefore.push_back(analytics->events.size());
    FakeAttribution::TrackAdRevenue(revenue);
  }
};

// The ad manager on fake SDKs, past its first frame.
struct Scene {
  engine::Engine engine;
  std::shared_ptr<platform::FakeAdMediation> mediation =
      std::make_shared<platform::FakeAdMediation>();
  std::shared_ptr<platform::FakeAppOpenAds> appOpen = std::make_shared<platform::FakeAppOpenAds>();
  std::shared_ptr<platform::FakeAnalytics> analytics = std::make_shared<platform::FakeAnalytics>();
  std::shared_ptr<OrderedAttribution> attribution = std::make_shared<OrderedAttribution>();
  // Points into the component attached to the engine's object, so it is valid as long as that
  // object lives.
  AdsManager* ads = nullptr;

  Scene() {
    // The fakes go in before the manager's first frame, since that is when it starts the SDKs.
    platform::Platform& platform = platform::Platform::Install(engine);
    platform.SetAdMediation(mediation);
    platform.SetAppOpenAds(appOpen);
    platform.SetAnalytics(analytics);
    platform.SetAttribution(attribution);
    attribution->analytics = analytics.get();
    auto component = std::make_shared<AdsManager>();
    // Set before the component is attached, so the first load already asks for this unit instead
    // of the placeholder.
    component->AD_UNIT_APPOPEN = "ca-app-pub-1/2";
    engine.CreateObject("AdsManager")->Attach(component);
    ads = component.get();
    engine.RunFrames(1);
  }
  // Completes the start-up with a loaded ad; returns it.
  std::shared_ptr<platform::AppOpenAd> StartWithAd() {
    // Completing the start makes the manager ask for an ad, and FillLoad answers that request. The
    // other way round there would be no request to fill.
    appOpen->CompleteInitialize();
    return appOpen->FillLoad();
  }
  void Frames(int count) { engine.RunFrames(count); }
  // Counts 60 frames to a second. Adding a half rounds to the nearest frame, so 9.1 s gives 546
  // even if the float product falls just short.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  void App(AppState state) { appOpen->onAppStateChanged.Raise(state); }
  void ReturnToApp() {
    App(AppState::Background);
    App(AppState::Foreground);
  }
  // Plays what the SDK reports for a shown ad the player then closes.
  static void ShowAndClose(const std::shared_ptr<platform::AppOpenAd>& ad) {
    // An ad is reported as presented before it is dismissed, so the manager sees it as showing in
    // between.
    ad->onAdDidPresentFullScreenContent.Raise();
    ad->onAdDidDismissFullScreenContent.Raise();
  }
  [[nodiscard]] int Shows() const { return static_cast<int>(appOpen->shows.size()); }
  [[nodiscard]] int Loads() const { return static_cast<int>(appOpen->loads.size()); }
};

TEST(AppOpenAds, TheAppOpenSdkStartsBeforeTheMediationAndLoadsOnceItIsUp) {
  // Built by hand rather than with Scene, which would already have run the first frame and set an
  // ad unit.
  engine::Engine engine;
  auto mediation = std::make_shared<platform::FakeAdMediation>();
  auto appOpen = std::make_shared<platform::FakeAppOpenAds>();
  platform::Platform& platform = platform::Platform::Install(engine);
  platform.SetAdMediation(mediation);
  platform.SetAppOpenAds(appOpen);
  engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  EXPECT_EQ(appOpen->initializeCalls, 0) << "before the first frame, not at creation";
  engine.RunFrames(1);
  EXPECT_EQ(appOpen->initializeCalls, 1);
  EXPECT_FALSE(mediation->calls.empty()) << "the mediation does not wait for the app-open SDK";
  EXPECT_TRUE(appOpen->loads.empty()) << "nothing loads before the SDK is up";
  // The manager listens for app state changes only once the SDK is up, so an earlier return to the
  // foreground cannot reach it.
  EXPECT_TRUE(appOpen->onAppStateChanged.Empty());

  ASSERT_TRUE(appOpen->CompleteInitialize());
  ASSERT_EQ(appOpen->loads.size(), 1u);
  EXPECT_EQ(appOpen->loads[0].adUnitId, "NO") << "the placeholder, when no unit is configured";
  EXPECT_EQ(appOpen->loads[0].orientation, platform::ScreenOrientation::AutoRotation);
  EXPECT_TRUE(appOpen->loads[0].request.IsDefault());
  EXPECT_EQ(appOpen->onAppStateChanged.Count(), 1u);
}

TEST(AppOpenAds, TheHeldAdIsShownOnceWithItsHandlersAndTheNextIsAskedForWhenItIsUsedUp) {
  struct Case {
    const char* what;
    // Plays the SDK's reports on the shown ad. The three rows end with it dismissed, failed, or
    // still up.
    std::function<void(const std::shared_ptr<platform::AppOpenAd>&)> outcome;
    bool showingAfter;
  } cases[] = {
      {"dismissed", [](const auto& ad) { Scene::ShowAndClose(ad); }, false},
      {"failed to present",
       [](const auto& ad) {
         ad->onAdFailedToPresentFullScreenContent.Raise({4, "nope"});
       },
       false},
      {"still on screen", [](const auto& ad) { ad->onAdDidPresentFullScreenContent.Raise(); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    auto ad = s.StartWithAd();
    ASSERT_TRUE(s.ads->IsAdAvailable());
    s.ads->ShowAdIfAvailable();
    // Nothing has been reported about the ad yet, so the manager itself must remember that a show
    // is under way.
    s.ads->ShowAdIfAvailable();
    ASSERT_EQ(s.Shows(), 1) << "a second call before the ad is presented shows nothing";
    EXPECT_EQ(s.appOpen->shows[0], ad);
    // One handler per event, even after two calls. A second set would handle a dismissal twice and
    // ask for two ads.
    EXPECT_EQ(ad->onAdDidDismissFullScreenContent.Count(), 1u);
    EXPECT_EQ(ad->onAdFailedToPresentFullScreenContent.Count(), 1u);
    EXPECT_EQ(ad->onAdDidPresentFullScreenContent.Count(), 1u);
    EXPECT_EQ(ad->onAdDidRecordImpression.Count(), 1u);
    EXPECT_EQ(ad->onPaidEvent.Count(), 1u);
    c.outcome(ad);
    EXPECT_EQ(s.ads->isShowingAd, c.showingAfter);
    // An ad on screen is still held and counts as available. Dismissal and failure both release
    // it, and the request for its successor raises the loads from 1 to 2.
    EXPECT_EQ(s.ads->IsAdAvailable(), c.showingAfter) << "a used-up ad is released";
    EXPECT_EQ(s.Loads(), c.showingAfter ? 1 : 2) << "the next ad is asked for at once";
    EXPECT_TRUE(s.ads->isCanshowADReumseCheck) << "a launch show leaves the gate open";
  }
}

TEST(AppOpenAds, WithoutAHeldAdNothingIsShown) {
  Scene s;
  // The start is completed but the load it triggers is never answered, so the manager is waiting
  // without an ad.
  s.appOpen->CompleteInitialize();
  EXPECT_FALSE(s.ads->IsAdAvailable());
  s.ads->ShowAdIfAvailable();
  s.ReturnToApp();
  EXPECT_EQ(s.Shows(), 0);
}

TEST(AppOpenAds, ALoadErrorLeavesNoAdForTheRun) {
  Scene s;
  s.appOpen->CompleteInitialize();
  ASSERT_TRUE(s.appOpen->FailLoad({3, "No fill"}));
  // A minute gives a delayed retry time to show itself. The load count must still be 1 afterwards.
  s.Seconds(60);
  s.ReturnToApp();
  s.ads->ShowAdIfAvailable();
  EXPECT_FALSE(s.ads->IsAdAvailable());
  EXPECT_EQ(s.Shows(), 0);
  EXPECT_EQ(s.Loads(), 1) << "no retry";
}

// What a return to the foreground shows, after `before` has played on a manager holding an ad.
TEST(AppOpenAds, AReturnToTheForegroundShowsTheHeldAdOnlyThroughTheGate) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> before;
    std::vector<AppState> states;
    int shows;
  } cases[] = {
      {"gate open, resume allowed", [](Scene&) {}, {AppState::Background, AppState::Foreground}, 1},
      {"going to the background only", [](Scene&) {}, {AppState::Background}, 0},
      {"while the cooldown runs",
       [](Scene& s) {
         s.ads->UpdateTimerCanShowADResumeWithAD();
         // Five seconds is inside the nine the cooldown lasts, so the gate is still closed.
         s.Seconds(5);
       },
       {AppState::Background, AppState::Foreground},
       0},
      {"once the cooldown has run out",
       [](Scene& s) {
         s.ads->UpdateTimerCanShowADResumeWithAD();
         // Just past the nine seconds after which the gate opens.
         s.Seconds(9.1f);
       },
       {AppState::Background, AppState::Foreground},
       1},
      {"while a rewarded video is on screen",
       [](Scene& s) {
         s.mediation->available = true;
         // The callback does nothing, and no close is reported, so the video still counts as on
         // screen when the app returns.
         s.ads->ShowVideoReward([](bool) {});
       },
       {AppState::Background, AppState::Foreground},
       0},
      {"AdSetting_Resume 0",
       [](Scene& s) { s.ads->AdSetting_Resume = 0; },
       {AppState::Background, AppState::Foreground},
       0},
      {"Timer_Resume 0: one restart closes the gate for good",
       [](Scene& s) {
         s.ads->Timer_Resume = 0;
         s.ads->UpdateTimerCanShowADResumeWithAD();
         // Far longer than the usual nine seconds, to tell a gate that stays closed from one that
         // is merely late.
         s.Seconds(120);
       },
       {AppState::Background, AppState::Foreground},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.StartWithAd();
    // Runs with an ad already held, so a row that expects no show is stopped by the gate and not
    // by a missing ad.
    c.before(s);
    for (AppState state : c.states) s.App(state);
    EXPECT_EQ(s.Shows(), c.shows);
    // The flag marks a show that came from a return to the foreground. It is what later makes the
    // dismissal start a cooldown.
    EXPECT_EQ(s.ads->isResumeShowAD, c.shows == 1);
  }
}

// The gate opens Timer_Resume - 1 seconds after the cooldown's last restart.
TEST(AppOpenAds, AResumeAdsDismissalAndARewardedVideosCloseRestartTheCooldown) {
  struct Case {
    const char* what;
    // Closing a video restarts the count instead of adding to it: closed 5 s in, the gate opens 9
    // s later, 14 s after the dismissal.
    bool videoClosedMidway;
    float closedFor;  // seconds from the dismissal to the gate opening
  } cases[] = {
      {"the dismissal alone", false, 9},
      {"a rewarded video closed 5 s in", true, 5 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    auto ad = s.StartWithAd();
    s.ReturnToApp();
    ASSERT_EQ(s.Shows(), 1);
    Scene::ShowAndClose(ad);
    EXPECT_FALSE(s.ads->isResumeShowAD);
    EXPECT_FALSE(s.ads->isCanshowADReumseCheck);
    // Fills the load the dismissal asked for, so from here on the gate alone decides whether an ad
    // shows.
    auto next = s.appOpen->FillLoad();
    if (c.videoClosedMidway) {
      s.Seconds(5);
      s.mediation->onRewardedVideoAdClosed.Raise();
    }
    // Stops 0.1 s before the opening. Both rows wait 8.9 s here: 9 - 0.1 in the first, 14 - 5 -
    // 0.1 in the second.
    s.Seconds(c.closedFor - (c.videoClosedMidway ? 5 : 0) - 0.1f);
    EXPECT_FALSE(s.ads->isCanshowADReumseCheck);
    s.ReturnToApp();
    EXPECT_EQ(s.Shows(), 1) << "nothing while the gate is closed";
    // Crosses the opening, 0.1 s past it, so the same return that showed nothing before now shows
    // the next ad.
    s.Seconds(0.2f);
    EXPECT_TRUE(s.ads->isCanshowADReumseCheck);
    s.ReturnToApp();
    ASSERT_EQ(s.Shows(), 2);
    EXPECT_EQ(s.appOpen->shows[1], next);
  }
}

TEST(AppOpenAds, AReturnWhileTheLaunchAdIsUpLeavesItALaunchAd) {
  Scene s;
  auto ad = s.StartWithAd();
  s.ads->ShowAdIfAvailable();
  ad->onAdDidPresentFullScreenContent.Raise();
  // The return must neither show a second ad nor mark the one on screen as a resume ad. If it did,
  // the dismissal below would close the gate.
  s.ReturnToApp();
  EXPECT_EQ(s.Shows(), 1);
  EXPECT_FALSE(s.ads->isResumeShowAD);
  ad->onAdDidDismissFullScreenContent.Raise();
  EXPECT_TRUE(s.ads->isCanshowADReumseCheck) << "its dismissal starts no cooldown";
}

TEST(AppOpenAds, AResumeAdThatFailsToPresentStartsNoCooldown) {
  Scene s;
  auto ad = s.StartWithAd();
  s.ReturnToApp();
  // The cooldown belongs to a dismissal. A resume ad that never reached the screen leaves the gate
  // open and just has its successor loaded.
  ad->onAdFailedToPresentFullScreenContent.Raise({4, "nope"});
  EXPECT_TRUE(s.ads->isCanshowADReumseCheck);
  EXPECT_EQ(s.Loads(), 2);
  // Without an answer to the second load there would be no ad for the next return to show.
  s.appOpen->FillLoad();
  s.ReturnToApp();
  EXPECT_EQ(s.Shows(), 2) << "the next ad shows on the next return";
}

TEST(AppOpenAds, APaidAppOpenAdIsReportedToAttributionThenAnalytics) {
  Scene s;
  auto ad = s.StartWithAd();
  s.ads->ShowAdIfAvailable();
  // The amount comes in millionths: 1234567 stands for 1.234567.
  ad->onPaidEvent.Raise({1234567, "EUR"});
  ASSERT_EQ(s.attribution->revenues.size(), 1u);
  const platform::AdRevenue& record = s.attribution->revenues[0];
  EXPECT_EQ(record.source, "admob_sdk");
  // The exact value matters: it is the float nearest 1.234567 widened to double, while analytics
  // below gets the quotient in double precision.
  EXPECT_EQ(record.revenue, 1.2345670461654663) << "divided in single precision";
  EXPECT_EQ(record.currency, "EUR");
  // The network, unit and placement stay unset for an app-open ad. A mediation impression fills in
  // all three.
  EXPECT_FALSE(record.adRevenueNetwork || record.adRevenueUnit || record.adRevenuePlacement);
  ASSERT_EQ(s.analytics->events.size(), 1u);
  const auto& event = s.analytics->events[0];
  EXPECT_EQ(event.name, "ad_impression");
  EXPECT_EQ(event.parameters,
            (std::vector<platform::AnalyticsParameter>{{"ad_platform", std::string("AdMob")},
                                                       {"ad_source", std::string("AdMob")},
                                                       {"value", 1.234567},
                                                       {"currency", std::string("USD")}}));
  // One record, with no analytics event logged before it.
  EXPECT_EQ(s.attribution->eventsBefore, std::vector<std::size_t>{0}) << "attribution first";
}

TEST(AppOpenAds, AMediationImpressionIsReportedToAttributionThenAnalytics) {
  Scene s;
  platform::ImpressionData data;
  data.adNetwork = "simulated";
  data.adUnit = "rewarded_video";
  // Goes to analytics as ad_format, and has no place in the attribution record.
  data.instanceName = "Simulated Rewarded";
  data.placement = "DefaultRewardedVideo";
  data.revenue = 0.0015;
  // The event carries a pointer, so an impression can also arrive without data.
  s.mediation->onImpressionDataReady.Raise(&data);
  ASSERT_EQ(s.attribution->revenues.size(), 1u);
  const platform::AdRevenue& record = s.attribution->revenues[0];
  EXPECT_EQ(record.source, "ironsource_sdk");
  EXPECT_EQ(record.revenue, 0.0015);
  EXPECT_EQ(record.currency, "USD");
  EXPECT_EQ(record.adRevenueNetwork, "simulated");
  EXPECT_EQ(record.adRevenueUnit, "rewarded_video");
  EXPECT_EQ(record.adRevenuePlacement, "DefaultRewardedVideo");
  ASSERT_EQ(s.analytics->events.size(), 1u);
  EXPECT_EQ(s.analytics->events[0].name, "ad_impression");
  // The vectors are compared in order, so the sequence counts too: here the currency comes before
  // the value, for an app-open ad after it.
  EXPECT_EQ(s.analytics->events[0].parameters, (std::vector<platform::AnalyticsParameter>{
                                                   {"ad_platform", std::string("ironSource")},
                                                   {"ad_source", std::string("simulated")},
                                                   {"ad_unit_name", std::string("rewarded_video")},
                                                   {"ad_format", std::string("Simulated Rewarded")},
                                                   {"currency", std::string("USD")},
                                                   {"value", 0.0015}}));
  EXPECT_EQ(s.attribution->eventsBefore, std::vector<std::size_t>{0}) << "attribution first";
}

TEST(AppOpenAds, AnImpressionWithoutDataOrRevenueIsNotReported) {
  Scene s;
  platform::ImpressionData noRevenue;
  // The revenue is left unset, which differs from a revenue of 0: there is no amount to report.
  noRevenue.adNetwork = "simulated";
  // A null pointer has to be turned away before any field is read.
  s.mediation->onImpressionDataReady.Raise(nullptr);
  s.mediation->onImpressionDataReady.Raise(&noRevenue);
  EXPECT_TRUE(s.attribution->revenues.empty());
  EXPECT_TRUE(s.analytics->events.empty());
}

TEST(AppOpenAds, EventsAfterTheManagerIsGoneReachNothing) {
  // Held outside the block, as is the ad, so both outlive the engine and can still raise events
  // after the manager is destroyed.
  auto appOpen = std::make_shared<platform::FakeAppOpenAds>();
  std::shared_ptr<platform::AppOpenAd> ad;
  {
    engine::Engine engine;
    platform::Platform::Install(engine).SetAppOpenAds(appOpen);
    engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    engine.RunFrames(1);
    appOpen->CompleteInitialize();
    ad = appOpen->FillLoad();
    // Showing the ad attaches the manager's handlers to it, which gives the later events something
    // to reach if they were left behind.
    AdsManager::Instance()->ShowAdIfAvailable();
    EXPECT_EQ(appOpen->onAppStateChanged.Count(), 1u);
  }
  // Leaving the block destroyed the engine and the manager with it, and the manager's listener has
  // gone too.
  EXPECT_EQ(appOpen->onAppStateChanged.Count(), 0u);
  appOpen->onAppStateChanged.Raise(AppState::Foreground);
  ad->onAdDidDismissFullScreenContent.Raise();
  ad->onPaidEvent.Raise({1, "USD"});
  // A dismissal normally asks for the next ad, so a count still at 1 shows that it reached no one.
  EXPECT_EQ(appOpen->loads.size(), 1u);
}

}  // namespace
