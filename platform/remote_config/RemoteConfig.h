#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/remote_config/FetchStatus.h"
#include "platform/remote_config/RemoteValue.h"

namespace platform {

// Values set on a server that the game reads at run time. A key's value is the activated
// fetched value, else its in-app default, else the empty text. Fetched values take effect only
// once activated. Main thread only.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Registers the in-app defaults (replacing earlier ones). The game does not wait for it.
  virtual void SetDefaultsAsync(const std::map<std::string, RemoteValue>& defaults) = 0;
  // Fetches the server's values unless a successful fetch younger than `cacheExpiration` is
  // kept. `done` runs on the main thread in a later frame, whatever the outcome; read
  // LastFetchStatus() there.
  virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) = 0;
  [[nodiscard]] virtual FetchStatus LastFetchStatus() const = 0;
  // Makes the last fetched values the active ones. The game does not wait for it.
  virtual void ActivateAsync() = 0;
  [[nodiscard]] virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace platform
