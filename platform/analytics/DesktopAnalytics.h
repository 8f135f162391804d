#pragma once

#include <memory>
#include <string>

#include "engine/core/EventList.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/EventLog.h"
#include "platform/core/MainThreadQueue.h"

namespace platform {

// The desktop's analytics: each event becomes one line {"frame":F,"name":N,"params":{...}} of
// the run's event log (parameters in the order given). The dependency check passes when the
// log can be written. While collection is switched off, events are dropped, as on the phone.
class DesktopAnalytics : public AnalyticsService {
 public:
  DesktopAnalytics(std::shared_ptr<EventLog> log, std::shared_ptr<MainThreadQueue> mainThread);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  [[nodiscard]] bool HasDefaultApp() const override { return _hasDefaultApp; }
  void ReleaseDefaultApp() override;

  // Raised with the name of every event recorded (the script player anchors steps on them).
  engine::EventList<const std::string&> onEventLogged;

 private:
  std::shared_ptr<EventLog> _log;
  std::shared_ptr<MainThreadQueue> _mainThread;
  bool _collectionEnabled = true;
  bool _hasDefaultApp = false;
};

}  // namespace platform
