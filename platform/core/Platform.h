#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EventList.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/WallClock.h"

namespace platform {

class AdMediation;
class AnalyticsService;
class AppOpenAds;
class AttributionService;
class LocalNotifications;
class RemoteConfig;
class StoreReview;

// The phone platform's services as the game sees them, on a surviving root object of the
// engine. The program installs the desktop's simulated services, tests install fakes; a service
// that was not installed reads as null and the game skips what needs it.
//
// Each frame, in the per-frame update step (the platform object is created before any scene,
// so it updates first), it runs the work that worker threads posted to the main thread and then
// raises onFrame for the simulated services (ad loads and countdowns, notification delivery).
class Platform : public engine::ComponentOf<Platform> {
 public:
  static constexpr const char* OBJECT_NAME = "Platform";

  // Adds a Platform on a new surviving root of `engine`, or returns the one already there.
  static Platform& Install(engine::Engine& engine);
  // The engine's platform, or null when none was installed.
  [[nodiscard]] static Platform* Of(const engine::Engine& engine);

  [[nodiscard]] const std::shared_ptr<MainThreadQueue>& MainThread() const { return _mainThread; }

  [[nodiscard]] const std::shared_ptr<AnalyticsService>& Analytics() const { return _analytics; }
  [[nodiscard]] const std::shared_ptr<RemoteConfig>& Remote() const { return _remoteConfig; }
  [[nodiscard]] const std::shared_ptr<AdMediation>& Mediation() const { return _adMediation; }
  [[nodiscard]] const std::shared_ptr<AppOpenAds>& AppOpen() const { return _appOpenAds; }
  [[nodiscard]] const std::shared_ptr<AttributionService>& Attribution() const {
    return _attribution;
  }
  [[nodiscard]] const std::shared_ptr<StoreReview>& Review() const { return _storeReview; }
  [[nodiscard]] const std::shared_ptr<LocalNotifications>& Notifications() const {
    return _notifications;
  }
  [[nodiscard]] const std::shared_ptr<const WallClock>& Clock() const { return _clock; }

  void SetAnalytics(std::shared_ptr<AnalyticsService> service) { _analytics = std::move(service); }
  void SetRemoteConfig(std::shared_ptr<RemoteConfig> service) {
    _remoteConfig = std::move(service);
  }
  void SetAdMediation(std::shared_ptr<AdMediation> service) { _adMediation = std::move(service); }
  void SetAppOpenAds(std::shared_ptr<AppOpenAds> service) { _appOpenAds = std::move(service); }
  void SetAttribution(std::shared_ptr<AttributionService> service) {
    _attribution = std::move(service);
  }
  void SetStoreReview(std::shared_ptr<StoreReview> service) { _storeReview = std::move(service); }
  void SetNotifications(std::shared_ptr<LocalNotifications> service) {
    _notifications = std::move(service);
  }
  void SetClock(std::shared_ptr<const WallClock> clock) { _clock = std::move(clock); }

  // Raised every frame with the frame's real length in seconds.
  engine::EventList<float> onFrame;
  // Raised every frame before the main-thread queue is drained: in lockstep a service with a
  // worker waits there for the work asked for in earlier frames, so that its result reaches the
  // game on a frame-exact moment instead of whenever the thread happens to finish.
  engine::EventList<> onSettle;

  void OnUpdate() override;

 private:
  std::shared_ptr<MainThreadQueue> _mainThread = std::make_shared<MainThreadQueue>();
  std::shared_ptr<AnalyticsService> _analytics;
  std::shared_ptr<RemoteConfig> _remoteConfig;
  std::shared_ptr<AdMediation> _adMediation;
  std::shared_ptr<AppOpenAds> _appOpenAds;
  std::shared_ptr<AttributionService> _attribution;
  std::shared_ptr<StoreReview> _storeReview;
  std::shared_ptr<LocalNotifications> _notifications;
  std::shared_ptr<const WallClock> _clock;
};

}  // namespace platform
