#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/ads/DesktopAppOpenAds.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/attribution/DesktopAttribution.h"
#include "platform/core/EventLog.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformSettings.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/remote_config/DesktopRemoteConfig.h"
#include "platform/review/DesktopStoreReview.h"

namespace platform {

// The desktop program's platform: every service simulated, installed in one call. The handles
// stay with the program, which writes its own event lines ({"frame":F,"scene":S}) through
// `events` and follows analytics events through analytics->onEventLogged.
class DesktopPlatform {
 public:
  struct Options {
    // The run's event log (--events); empty: nothing is recorded.
    std::filesystem::path eventsFile;
    // Where pending notifications are kept across runs; empty: not kept.
    std::filesystem::path dataDir;
    // --offline: remote fetches, ad loads and review requests fail.
    bool offline = false;
    // Headless: every service completes on frame-exact moments (see Platform::onSettle).
    bool lockstep = false;
    // --clock: the calendar time at start-up; unset, the machine's.
    std::optional<std::chrono::system_clock::time_point> clockStart;
    PlatformSettings settings;
  };

  static DesktopPlatform Install(engine::Engine& engine, const Options& options);

  Platform* platform = nullptr;
  std::shared_ptr<EventLog> events;
  std::shared_ptr<DesktopAnalytics> analytics;
  std::shared_ptr<DesktopRemoteConfig> remoteConfig;
  std::shared_ptr<DesktopAdMediation> adMediation;
  std::shared_ptr<DesktopAppOpenAds> appOpenAds;
  std::shared_ptr<DesktopAttribution> attribution;
  std::shared_ptr<DesktopStoreReview> storeReview;
  std::shared_ptr<DesktopLocalNotifications> notifications;
};

}  // namespace platform
