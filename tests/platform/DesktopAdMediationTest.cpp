/*
 * Runs the simulated rewarded-video network frame by frame and compares the events it raises, by
 * name and order, with expected lists. Network joins an engine, the mediation and a Recorder
 * subscribed to it; Frames moves engine and network on by the same step, so the seconds in the
 * settings become frame counts. Each test calls Init, runs frames for the load, shows the video,
 * taps overlay buttons by name and then reads the recorded events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "platform/ads/DesktopAdMediation.h"

namespace platform {
namespace {

// Records the network's events by name, in order.
struct Recorder {
  std::vector<std::string> events;
  std::vector<double> revenues;

  // The handlers capture this, so a Recorder must stay at its address for as long as the mediation
  // can raise events. It has to exist before Init, or "initialised" would be missed.
  explicit Recorder(AdMediation& ads) {
    ads.onRewardedVideoAdLoadFailed.Add([this](const AdError&) { events.push_back("loadFailed"); });
    ads.onRewardedVideoAdReady.Add([this] { events.push_back("ready"); });
    ads.onRewardedVideoAdOpened.Add([this] { events.push_back("opened"); });
    ads.onRewardedVideoAdClosed.Add([this] { events.push_back("closed"); });
    ads.onRewardedVideoAvailabilityChanged.Add(
        [this](bool available) { events.push_back(available ? "available" : "unavailable"); });
    ads.onRewardedVideoAdRewarded.Add([this](const AdPlacement&) { events.push_back("rewarded"); });
    ads.onRewardedVideoAdShowFailed.Add([this](const AdError&) { events.push_back("showFailed"); });
    ads.onRewardedVideoAdClicked.Add([this](const AdPlacement&) { events.push_back("clicked"); });
    ads.onImpressionDataReady.Add([this](const ImpressionData* data) {
      events.push_back("impression");
      // An impression without data or revenue still counts as an event, so revenues can be shorter
      // than the number of impressions.
      if (data && data->revenue) revenues.push_back(*data->revenue);
    });
    ads.onSdkInitializationCompleted.Add([this] { events.push_back("initialised"); });
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }
};

struct Network {
  // Declaration order matters: ads is built from engine, and recorder subscribes to ads.
  engine::Engine engine;
  DesktopAdMediation ads;
  Recorder recorder{ads};

  explicit Network(AdNetworkSettings settings) : ads(engine, settings) {}
  // Frames of 1/60 s of both the engine (overlay objects, clicks) and the network.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.RunFrames(1);
      ads.Update(engine::Time::HEADLESS_DELTA_TIME);
    }
  }
  bool Tap(const char* name) {
    engine::Selectable* button = engine.Ui().FindClickable(name);
    return button && button->Click();
  }
};

TEST(DesktopAdMediation, LoadsAfterLatencyRewardsAtTheEndAndClosesOnTheButton) {
  // At 60 frames a second the latency of 0.5 s is 30 frames and the 2 s video 120. The load is
  // checked at 29 and 31 frames and the reward after 121, so rounding in the summed float steps
  // cannot tip a result.
  Network n({.fill = 1, .latency = 0.5f, .videoLength = 2, .autoClose = -1});
  n.ads.Init("key");
  n.Frames(29);
  EXPECT_FALSE(n.ads.IsRewardedVideoAvailable());
  n.Frames(2);
  EXPECT_TRUE(n.ads.IsRewardedVideoAvailable());

  n.ads.ShowRewardedVideo();
  EXPECT_NE(n.engine.FindObject("RewardedVideoAd"), nullptr);
  n.Frames(60);
  EXPECT_EQ(n.recorder.Count("rewarded"), 0);
  n.Frames(61);
  EXPECT_EQ(n.recorder.Count("rewarded"), 1);
  n.Frames(120);
  EXPECT_EQ(n.recorder.Count("closed"), 0) << "only the close button closes it";
  ASSERT_TRUE(n.Tap("AdCloseButton"));
  n.Frames(2);
  EXPECT_EQ(n.engine.FindObject("RewardedVideoAd"), nullptr);
  // The whole list is compared, so the tap on the close button is also shown not to count as
  // "clicked".
  EXPECT_EQ(n.recorder.events,
            (std::vector<std::string>{"initialised", "available", "ready", "opened", "unavailable",
                                      "impression", "rewarded", "closed"}));
  ASSERT_EQ(n.recorder.revenues.size(), 1u);
  EXPECT_GE(n.recorder.revenues[0], DesktopAdMediation::MIN_REVENUE);
  EXPECT_LE(n.recorder.revenues[0], DesktopAdMediation::MAX_REVENUE);
  n.Frames(31);
  EXPECT_TRUE(n.ads.IsRewardedVideoAvailable()) << "the next video loads after the close";
}

TEST(DesktopAdMediation, OutcomesOfOneRequest) {
  struct Case {
    const char* what;
    // Filled by position: fill, latency, videoLength, autoClose. {1, 0, 5, -1} is a certain fill
    // at once, a 5 s video and no closing by itself.
    AdNetworkSettings settings;
    bool offline;
    bool closeAfterOneSecond;
    bool tapVideo;
    std::vector<std::string> expected;
  } cases[] = {
      {"closed early: no reward",
       {1, 0, 5, -1},
       false,
       true,
       false,
       {"opened", "unavailable", "impression", "closed"}},
      {"auto close after the end",
       {1, 0, 1, 0.5f},
       false,
       false,
       false,
       {"opened", "unavailable", "impression", "rewarded", "closed"}},
      {"a tap on the video is a click",
       {1, 0, 1, 0},
       false,
       false,
       true,
       {"opened", "unavailable", "impression", "clicked", "rewarded", "closed"}},
      {"no fill: nothing to show", {0, 0, 1, 0}, false, false, false, {"showFailed"}},
      {"offline: nothing to show", {1, 0, 1, 0}, true, false, false, {"showFailed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Network n(c.settings);
    n.engine.Identity().SetNetworkReachable(!c.offline);
    n.ads.Init("");
    n.Frames(2);
    // Drops the events of start-up and loading, so the expected lists begin with the show.
    n.recorder.events.clear();
    n.ads.ShowRewardedVideo();
    n.Frames(1);
    if (c.tapVideo) {
      EXPECT_TRUE(n.Tap("AdBody"));
    }
    // With the frame before the tap this makes 60 frames, one second: the 5 s video is then closed
    // early, without a reward.
    n.Frames(59);
    if (c.closeAfterOneSecond) {
      EXPECT_TRUE(n.Tap("AdCloseButton"));
    }
    n.Frames(120);
    // With zero latency further loads can happen after the close; their events are removed so that
    // only the outcome of this one show is compared.
    std::erase_if(n.recorder.events, [](const std::string& e) {
      return e == "loadFailed" || e == "available" || e == "ready";
    });
    EXPECT_EQ(n.recorder.events, c.expected);
  }
}

}  // namespace
}  // namespace platform
