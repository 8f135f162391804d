/*
 * Builds the attribution service's configuration and hands it over when the component starts.
 * MakeConfig points its callbacks at the diagnostic log, the reports through LogReport, so nothing
 * the service reports feeds back into the game.
 */
#include "game/services/AttributionManager.h"

#include "engine/util/Log.h"
#include "platform/attribution/AttributionService.h"
#include "platform/core/Platform.h"

namespace {

// The reports carry what the service tells of the install, never the token.
platform::AttributionConfig::Report LogReport(const char* what) {
  // Captures the pointer, not a copy of the text, so `what` must outlive the configuration; the
  // string literals MakeConfig passes do.
  return [what](const platform::AttributionData& data) {
    std::string text;
    // Each pair brings its own leading space, so empty data logs the label alone.
    for (const auto& [key, value] : data) text += " " + key + "=" + value;
    engine::Log::Info("attribution: ", what, text);
  };
}

}  // namespace

platform::AttributionConfig AttributionManager::MakeConfig() const {
  platform::AttributionConfig config;
  config.appToken = appToken;
  config.environment = platform::AttributionEnvironment::Production;
  config.logLevel = platform::AttributionLogLevel::Verbose;
  config.logDelegate = [](const std::string& message) {
    engine::Log::Info("attribution: ", message);
  };
  config.eventSuccess = LogReport("event tracked");
  config.eventFailure = LogReport("event failed");
  config.sessionSuccess = LogReport("session tracked");
  config.sessionFailure = LogReport("session failed");
  config.deferredDeeplink = [](const std::string& uri) {
    engine::Log::Info("attribution: deferred deep link ", uri, " (not opened)");
  };
  config.attributionChanged = LogReport("attribution changed");
  return config;
}

void AttributionManager::OnStart() {
  platform::Platform* platform = platform::Platform::Of(GetEngine());
  // Without a platform or an attribution service, no configuration is built.
  if (!platform || !platform->Attribution()) return;
  platform->Attribution()->Start(MakeConfig());
}
