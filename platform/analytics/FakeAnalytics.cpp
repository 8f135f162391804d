/*
 * Holds the dependency callback back until the test supplies a status, so a test can look at the
 * state before the answer.
 */
#include "platform/analytics/FakeAnalytics.h"

#include <utility>

namespace platform {

void FakeAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  ++dependencyChecks;
  // A second check before completion replaces the first callback, which then never runs.
  _pendingCheck = std::move(done);
}

bool FakeAnalytics::CompleteDependencyCheck(DependencyStatus status) {
  if (!_pendingCheck) return false;
  // Emptied before the call, so a callback that starts another check leaves that one pending.
  auto done = std::exchange(_pendingCheck, nullptr);
  done(status);
  return true;
}

std::vector<std::string> FakeAnalytics::EventNames() const {
  std::vector<std::string> names;
  for (const Event& e : events) names.push_back(e.name);
  return names;
}

}  // namespace platform
