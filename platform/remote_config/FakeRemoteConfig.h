#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/remote_config/RemoteConfig.h"
#include "platform/remote_config/RemoteValueStore.h"

namespace platform {

// Remote configuration for tests: the test plays the server (serverValues) and decides when and
// how the pending fetch ends. `calls` lists what the game asked, in order ("defaults",
// "fetch 0", "activate").
class FakeRemoteConfig : public RemoteConfig {
 public:
  void SetDefaultsAsync(const std::map<std::string, RemoteValue>& defaults) override;
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) override;
  [[nodiscard]] FetchStatus LastFetchStatus() const override { return _status; }
  void ActivateAsync() override;
  [[nodiscard]] std::string GetValue(const std::string& key) const override {
    return _values.Get(key);
  }

  // Ends the pending fetch: on success the server's values become the fetched ones. Runs the
  // continuation; false when no fetch is pending.
  bool CompleteFetch(bool success);
  [[nodiscard]] bool FetchPending() const { return static_cast<bool>(_pendingFetch); }
  [[nodiscard]] const std::map<std::string, RemoteValue>& Defaults() const { return _defaults; }

  std::map<std::string, std::string> serverValues;
  std::vector<std::string> calls;

 private:
  RemoteValueStore _values;
  std::map<std::string, RemoteValue> _defaults;
  FetchStatus _status = FetchStatus::NoFetchYet;
  std::function<void()> _pendingFetch;
};

}  // namespace platform
