/*
 * Builds the desktop's simulated services, hands them to the engine's Platform component and
 * connects them to its per-frame events. The event log and clock are made first because several
 * services take them in their constructors. Services that answer later share the Platform's own
 * main-thread queue, so their results arrive when Platform drains it. The returned handles share
 * ownership with the component.
 */
#include "platform/core/DesktopPlatform.h"

#include <chrono>

#include "platform/core/EngineWallClock.h"

namespace platform {

DesktopPlatform DesktopPlatform::Install(engine::Engine& engine, const Options& options) {
  DesktopPlatform d;
  d.platform = &Platform::Install(engine);
  const engine::Time& time = engine.GetTime();
  // The frame source keeps a reference to the engine's Time, which must outlive any write to this
  // log.
  d.events = std::make_shared<EventLog>(options.eventsFile, [&time] { return time.FrameCount(); });
  // Given a start time, the calendar begins there and the run's dates can be repeated; otherwise
  // it begins at the machine's current time.
  auto clock = std::make_shared<EngineWallClock>(
      time, options.clockStart.value_or(std::chrono::system_clock::now()));
  const auto& mainThread = d.platform->MainThread();

  d.analytics = std::make_shared<DesktopAnalytics>(d.events, mainThread);
  d.remoteConfig = std::make_shared<DesktopRemoteConfig>(options.settings.remoteConfig.source,
                                                         options.offline, mainThread);
  d.adMediation = std::make_shared<DesktopAdMediation>(engine, options.settings.adNetwork);
  d.appOpenAds = std::make_shared<DesktopAppOpenAds>(engine, options.settings.appOpenNetwork);
  d.attribution = std::make_shared<DesktopAttribution>(d.events, mainThread);
  d.storeReview = std::make_shared<DesktopStoreReview>(engine, mainThread, d.events);
  d.notifications = std::make_shared<DesktopLocalNotifications>(options.dataDir, clock, d.events);

  d.platform->SetClock(clock);
  d.platform->SetAnalytics(d.analytics);
  d.platform->SetRemoteConfig(d.remoteConfig);
  d.platform->SetAdMediation(d.adMediation);
  d.platform->SetAppOpenAds(d.appOpenAds);
  d.platform->SetAttribution(d.attribution);
  d.platform->SetStoreReview(d.storeReview);
  d.platform->SetNotifications(d.notifications);

  // Raw pointers: the platform component owns the services and raises onFrame itself.
  auto* ads = d.adMediation.get();
  auto* appOpen = d.appOpenAds.get();
  auto* review = d.storeReview.get();
  auto* notes = d.notifications.get();
  // The handler receives unscaled time, so slowing or pausing the game's time scale does not
  // stretch ad loads and countdowns.
  d.platform->onFrame.Add([ads, appOpen, review, notes](float realSeconds) {
    ads->Update(realSeconds);
    appOpen->Update(realSeconds);
    review->Update(realSeconds);
    notes->DeliverDue();
  });
  if (options.lockstep) {
    auto* remote = d.remoteConfig.get();
    // onSettle is raised before the queue is drained, so a result posted while settling reaches
    // the game in that same frame.
    d.platform->onSettle.Add([remote] { remote->Settle(); });
  }
  // Weak: the services may outlive the engine's objects at shutdown, or the reverse.
  std::weak_ptr<DesktopAppOpenAds> appState = d.appOpenAds;
  // The captured pointer does not keep the service alive; once it is gone, state changes are
  // ignored.
  engine.onAppStateChanged.Add([appState](engine::Engine::AppState state) {
    if (auto notifier = appState.lock()) notifier->NotifyAppState(state);
  });
  return d;
}

}  // namespace platform
