#pragma once

#include <map>
#include <string>

#include "platform/remote_config/RemoteValue.h"

namespace platform {

// The three layers of remote values, as every remote configuration keeps them: in-app
// defaults, the last fetched values (not yet in effect) and the activated ones.
class RemoteValueStore {
 public:
  void SetDefaults(const std::map<std::string, RemoteValue>& defaults);
  void SetFetched(std::map<std::string, std::string> values) { _fetched = std::move(values); }
  void Activate() { _active = _fetched; }
  // The activated value, else the default, else "".
  [[nodiscard]] std::string Get(const std::string& key) const;

 private:
  std::map<std::string, std::string> _defaults;
  std::map<std::string, std::string> _fetched;
  std::map<std::string, std::string> _active;
};

}  // namespace platform
