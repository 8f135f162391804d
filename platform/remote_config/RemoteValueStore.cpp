/*
 * Stores defaults as text and looks a key up in the activated values before the defaults.
 */
#include "platform/remote_config/RemoteValueStore.h"

namespace platform {

void RemoteValueStore::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
  _defaults.clear();
  for (const auto& [key, value] : defaults) _defaults[key] = RemoteValueText(value);
}

std::string RemoteValueStore::Get(const std::string& key) const {
  // Presence decides, so an activated empty text still hides the default.
  if (auto it = _active.find(key); it != _active.end()) return it->second;
  if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
  return {};
}

}  // namespace platform
