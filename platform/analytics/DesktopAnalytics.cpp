/*
 * Simulates the analytics service by writing its calls to the run's event log. The dependency
 * check is answered through the main-thread queue, while the log writes happen at once, inside the
 * call. The collection switch stops events only: user properties and the switch itself are still
 * written.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <utility>

#include "engine/util/Log.h"

namespace platform {

// A null log is replaced by one without a file, which counts as writable, so the check then
// reports Available. The queue has no such fallback and must not be null.
DesktopAnalytics::DesktopAnalytics(std::shared_ptr<EventLog> log,
                                   std::shared_ptr<MainThreadQueue> mainThread)
    : _log(log ? std::move(log) : std::make_shared<EventLog>()),
      _mainThread(std::move(mainThread)) {}

void DesktopAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  _hasDefaultApp = true;
  DependencyStatus status =
      _log->IsWritable() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
  // The status is fixed now, at the request; `done` gets it when the queue is next drained.
  _mainThread->Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void DesktopAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  _collectionEnabled = enabled;
  _log->Write({{"analyticsCollection", enabled}});
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  _log->Write({{"userProperty", name}, {"value", value}});
}

void DesktopAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void DesktopAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
  // Set before the collection test, so even a dropped event makes the default app.
  _hasDefaultApp = true;
  if (!_collectionEnabled) return;
  // Starts as an object, so an event without parameters is written with "params":{} and not null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    // A repeated name keeps its first position but takes the last value.
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  }
  _log->Write({{"name", name}, {"params", params}});
  engine::Log::Info("analytics: ", name);
  onEventLogged.Raise(name);
}

void DesktopAnalytics::ReleaseDefaultApp() {
  _hasDefaultApp = false;
}

}  // namespace platform
