/*
 * Stands in for the analytics service in tests by storing what it is told in public members that
 * the test reads directly. Nothing is filtered: events are kept even after collection was switched
 * off. The dependency check is the one call with an answer to give, and the test chooses when and
 * with which status.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace platform {

// Analytics for tests: records every call; the dependency check stays pending until the test
// completes it.
class FakeAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    // Setting a property again overwrites it, so only the last value can be checked.
    userProperties[name] = value;
  }
  void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  [[nodiscard]] bool HasDefaultApp() const override { return hasDefaultApp; }
  void ReleaseDefaultApp() override {
    hasDefaultApp = false;
    ++releases;
  }

  // Delivers `status` to the pending check; false when none is pending.
  bool CompleteDependencyCheck(DependencyStatus status);
  [[nodiscard]] bool CheckPending() const { return static_cast<bool>(_pendingCheck); }
  [[nodiscard]] std::vector<std::string> EventNames() const;

  std::vector<Event> events;
  std::map<std::string, std::string> userProperties;
  // Empty until the switch is first set, which lets a test tell "never called" from "called with
  // false".
  std::optional<bool> collectionEnabled;
  // Starts true, so a release can be tested without an earlier check or event.
  bool hasDefaultApp = true;
  int releases = 0;
  int dependencyChecks = 0;

 private:
  std::function<void(DependencyStatus)> _pendingCheck;
};

}  // namespace platform
