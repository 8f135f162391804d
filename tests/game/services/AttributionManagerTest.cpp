/*
 * Runs an AttributionManager inside an engine whose platform holds a fake attribution service. The
 * fake records each start with the configuration it was given, so the test reads that record for
 * the token, environment, log level and callbacks. It then calls three of the callbacks by hand,
 * as the service would, and reads what they write to the log.
 */
#include "game/services/AttributionManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "platform/attribution/FakeAttribution.h"
#include "platform/core/Platform.h"

namespace {

TEST(AttributionManager, StartsTheServiceInProductionBeforeTheFirstFrameWithEveryCallback) {
  engine::Engine engine;
  auto attribution = std::make_shared<platform::FakeAttribution>();
  platform::Platform::Install(engine).SetAttribution(attribution);
  engine.CreateObject("AttributionManager")->AddComponent<AttributionManager>()->appToken =
      "abc123def456";
  // The token is assigned after AddComponent has returned, so a start made while the component is
  // being created would go out without it.
  EXPECT_TRUE(attribution->starts.empty());
  engine.RunFrames(3);
  ASSERT_EQ(attribution->starts.size(), 1u) << "once per start of its scene";
  const platform::AttributionConfig& config = attribution->starts[0];
  EXPECT_EQ(config.appToken, "abc123def456");
  EXPECT_EQ(config.environment, platform::AttributionEnvironment::Production);
  EXPECT_EQ(config.logLevel, platform::AttributionLogLevel::Verbose);
  EXPECT_TRUE(config.logDelegate && config.eventSuccess && config.eventFailure &&
              config.sessionSuccess && config.sessionFailure && config.deferredDeeplink &&
              config.attributionChanged);

  std::vector<std::string> logged;
  // The sink holds a reference to the local vector, so the log is put back to standard error
  // before the checks, which may leave the test early.
  engine::Log::SetSink([&](engine::Log::Level, const std::string& m) { logged.push_back(m); });
  config.logDelegate("hello");
  config.sessionSuccess({{"message", "ok"}});
  config.deferredDeeplink("kavelo://level/3");
  engine::Log::SetStandardError();
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("hello"), std::string::npos);
  EXPECT_NE(logged[1].find("message=ok"), std::string::npos);
  EXPECT_NE(logged[2].find("not opened"), std::string::npos);
}

}  // namespace
