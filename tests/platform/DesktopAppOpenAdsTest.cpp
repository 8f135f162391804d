/*
 * Runs the simulated app-open network frame by frame and checks how loading, showing and refusing
 * an ad are reported. Network collects load answers, ad events and paid values as strings in one
 * list, so a single comparison covers both content and order. A test loads, runs frames until the
 * answer arrives, follows the ad it got and then shows it. Load, initialisation and show answers
 * come in a later frame, never inside the call, while app state changes are passed on at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "platform/ads/DesktopAppOpenAds.h"

namespace platform {
namespace {

constexpr const char* UNIT = "ca-app-pub-3940256099942544/9257395921";

// The simulated network with an engine for its overlay, and what it answered, in order.
struct Network {
  engine::Engine engine;
  DesktopAppOpenAds ads;
  std::vector<std::string> events;
  // Holds the ad of the newest answer, and null after an error. A further Load replaces it, so a
  // test that needs two ads copies the pointer first.
  std::shared_ptr<AppOpenAd> loaded;

  explicit Network(AppOpenNetworkSettings settings) : ads(engine, std::move(settings)) {}

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.RunFrames(1);
      ads.Update(engine::Time::HEADLESS_DELTA_TIME);
    }
  }
  void Load(const std::string& unit = UNIT) {
    ads.Load(unit, ScreenOrientation::AutoRotation, AdRequest{},
             [this](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
               events.push_back(error ? "error " + std::to_string(error->code) : "loaded");
               loaded = std::move(ad);
             });
  }
  // Presentation events belong to the ad and not to the network, so this is called after the load
  // and before Show, or events are missed.
  void Follow(AppOpenAd& ad) {
    ad.onAdDidDismissFullScreenContent.Add([this] { events.push_back("dismissed"); });
    ad.onAdFailedToPresentFullScreenContent.Add(
        [this](const AdError& e) { events.push_back("failed: " + e.description); });
    ad.onAdDidPresentFullScreenContent.Add([this] { events.push_back("presented"); });
    ad.onAdDidRecordImpression.Add([this] { events.push_back("impression"); });
    ad.onPaidEvent.Add([this](const AdValue& v) {
      events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
    });
  }
  bool Tap(const char* name) {
    engine::Selectable* button = engine.Ui().FindClickable(name);
    return button && button->Click();
  }
};

TEST(DesktopAppOpenAds, InitialisesLoadsAfterTheLatencyAndShowsUntilTheCloseButton) {
  // The latency of 0.5 s is 30 frames; the checks below stand at 29 and 31, clear of rounding in
  // the summed steps.
  Network n(
      {.fill = 1, .latency = 0.5f, .failToPresent = 0, .paidMicros = 1234567, .currency = "EUR"});
  bool initialised = false;
  n.ads.Initialize([&] { initialised = true; });
  EXPECT_FALSE(initialised) << "never inside the call";
  n.Frames(1);
  EXPECT_TRUE(initialised);

  n.Load();
  n.Frames(29);
  EXPECT_TRUE(n.events.empty());
  n.Frames(2);
  ASSERT_EQ(n.events, std::vector<std::string>{"loaded"});
  ASSERT_TRUE(n.loaded);
  EXPECT_EQ(n.loaded->AdUnitId(), UNIT);

  n.Follow(*n.loaded);
  n.ads.Show(n.loaded);
  EXPECT_NE(n.engine.FindObject("AppOpenAd"), nullptr) << "the overlay is up at once";
  EXPECT_TRUE(n.ads.IsShowing());
  n.Frames(1);
  n.Frames(120);
  EXPECT_TRUE(n.ads.IsShowing()) << "only the close button closes it";
  ASSERT_TRUE(n.Tap("AppOpenAdCloseButton"));
  n.Frames(2);
  EXPECT_EQ(n.engine.FindObject("AppOpenAd"), nullptr);
  EXPECT_FALSE(n.ads.IsShowing());
  // The paid value is in millionths of the currency: 1234567 stands for 1.234567 EUR.
  EXPECT_EQ(n.events, (std::vector<std::string>{"loaded", "presented", "impression",
                                                "paid 1234567 EUR", "dismissed"}));
}

TEST(DesktopAppOpenAds, LoadOutcomes) {
  struct Case {
    const char* what;
    float fill;
    bool offline;
    const char* unit;
    const char* outcome;
  } cases[] = {
      {"filled", 1, false, UNIT, "loaded"},
      {"no fill", 0, false, UNIT, "error 3"},
      {"offline", 1, true, UNIT, "error 2"},
      {"the placeholder is no ad unit", 1, false, "NO", "error 1"},
      {"an empty unit", 1, false, "", "error 1"},
      {"a unit without its number", 1, false, "ca-app-pub-123/", "error 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Network n({.fill = c.fill, .latency = 0});
    n.engine.Identity().SetNetworkReachable(!c.offline);
    n.Load(c.unit);
    n.Frames(1);
    EXPECT_EQ(n.events, std::vector<std::string>{c.outcome});
    // The callback gets an ad exactly when it gets no error.
    EXPECT_EQ(n.loaded != nullptr, std::string(c.outcome) == "loaded");
  }
}

TEST(DesktopAppOpenAds, AnAdThatCannotPresentSaysWhyAndPutsNothingOnScreen) {
  struct Case {
    const char* what;
    float failToPresent;
    bool showTwice;
    std::vector<std::string> events;
  } cases[] = {
      {"the network's chance to fail", 1, false, {"failed: The ad could not be presented"}},
      {"an ad shows once",
       0,
       true,
       {"presented", "impression", "paid 8000 USD", "failed: The ad has already been shown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Network n({.fill = 1, .latency = 0, .failToPresent = c.failToPresent});
    n.Load();
    n.Frames(1);
    n.events.clear();
    n.Follow(*n.loaded);
    n.ads.Show(n.loaded);
    // Both shows are made before any frame runs, so the second is refused because of the first
    // call, not because of an event already delivered.
    if (c.showTwice) n.ads.Show(n.loaded);
    EXPECT_TRUE(n.events.empty()) << "never inside the call";
    n.Frames(1);
    EXPECT_EQ(n.events, c.events);
    // The refused second show leaves the first overlay up; in the other case nothing was
    // presented, so nothing is showing.
    EXPECT_EQ(n.ads.IsShowing(), c.showTwice);
  }
}

TEST(DesktopAppOpenAds, OneAdIsOnScreenAtATime) {
  Network n({.fill = 1, .latency = 0});
  n.Load();
  n.Load();
  n.Frames(1);
  // Both loads are answered in the same frame and loaded keeps the later ad. The copy holds on to
  // it when the third load replaces loaded.
  std::shared_ptr<AppOpenAd> second = n.loaded;
  n.Load();
  n.Frames(1);
  // Nobody follows this ad, so its own events stay out of the list, which then holds only the
  // refusal of the other one.
  n.ads.Show(second);
  n.events.clear();
  n.Follow(*n.loaded);
  n.ads.Show(n.loaded);
  n.Frames(1);
  EXPECT_EQ(n.events, std::vector<std::string>{"failed: Another ad is on screen"});
}

TEST(DesktopAppOpenAds, TellsTheAppStateItIsGiven) {
  Network n({});
  std::vector<AppOpenAds::AppState> states;
  n.ads.onAppStateChanged.Add([&](AppOpenAds::AppState s) { states.push_back(s); });
  // No frame runs in this test: the handler has been called by the time NotifyAppState returns.
  n.ads.NotifyAppState(AppOpenAds::AppState::Background);
  n.ads.NotifyAppState(AppOpenAds::AppState::Foreground);
  EXPECT_EQ(states, (std::vector<AppOpenAds::AppState>{AppOpenAds::AppState::Background,
                                                       AppOpenAds::AppState::Foreground}));
}

}  // namespace
}  // namespace platform
