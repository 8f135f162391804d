#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/AdsManager.h"
#include "platform/LoopbackHttpServer.h"
#include "platform/core/DesktopPlatform.h"

namespace {

// The desktop platform fetching from a document served on the loopback interface, as the
// settings file's remoteConfig.source names it: the values reach the ads object once the
// fetch's continuation has run on the main thread.
TEST(RemoteAdSettingsOverHttp, ServedValuesReachTheAdsSettings) {
  LoopbackHttpServer server(LoopbackHttpServer::Ok(
      R"({"level_show_rate": "2,7", "AdSetting_ResumeGame": "0", "Time_ResumeGame": 30})"));
  ASSERT_NE(server.Port(), 0);
  engine::Engine engine;
  platform::DesktopPlatform::Options options;
  options.settings.remoteConfig.source = server.Url();
  platform::DesktopPlatform desktop = platform::DesktopPlatform::Install(engine, options);
  auto* ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  EXPECT_EQ(ads->SettingShowRate, (std::vector<int>{4, 10, 26, 56, 100, 186}))
      << "the built-in levels until the fetch completes";

  // The read runs on a worker thread: frames go on until its outcome has been handled, within a
  // bound of frames (a short pause between frames leaves the worker time to answer).
  constexpr int FRAME_LIMIT = 3000;
  auto running = [&] {
    platform::FetchStatus status = desktop.remoteConfig->LastFetchStatus();
    return status == platform::FetchStatus::NoFetchYet || status == platform::FetchStatus::Pending;
  };
  int frames = 0;
  while (running() && frames < FRAME_LIMIT) {
    engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(desktop.remoteConfig->LastFetchStatus(), platform::FetchStatus::Success)
      << "after " << frames << " frames";
  engine.RunFrames(1);
  EXPECT_EQ(ads->SettingShowRate, (std::vector<int>{2, 7}));
  EXPECT_EQ(ads->AdSetting_Resume, 0);
  EXPECT_EQ(ads->Timer_Resume, 30);
}

}  // namespace
