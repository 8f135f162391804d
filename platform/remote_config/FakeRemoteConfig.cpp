/*
 * Imitates remote configuration without threads: FetchAsync only stores the callback, and
 * CompleteFetch later settles the outcome. The calls that set defaults, fetch and activate are
 * recorded in order.
 */
#include "platform/remote_config/FakeRemoteConfig.h"

#include <utility>

namespace platform {

void FakeRemoteConfig::SetDefaultsAsync(const std::map<std::string, RemoteValue>& defaults) {
  calls.push_back("defaults");
  _defaults = defaults;
  _values.SetDefaults(defaults);
}

void FakeRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                  std::function<void()> done) {
  calls.push_back("fetch " + std::to_string(cacheExpiration.count()));
  _status = FetchStatus::Pending;
  // A null _pendingFetch means no fetch is waiting, so a missing callback is replaced by one that
  // does nothing.
  _pendingFetch = done ? std::move(done) : [] {};
}

void FakeRemoteConfig::ActivateAsync() {
  calls.push_back("activate");
  _values.Activate();
}

bool FakeRemoteConfig::CompleteFetch(bool success) {
  if (!_pendingFetch) return false;
  if (success) _values.SetFetched(serverValues);
  _status = success ? FetchStatus::Success : FetchStatus::Failure;
  // Cleared before the call, so the callback can start another fetch without losing it.
  auto done = std::exchange(_pendingFetch, nullptr);
  done();
  return true;
}

}  // namespace platform
