#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AppOpenNetworkSettings.h"
#include "platform/remote_config/RemoteConfigSettings.h"

namespace platform {

// The platform's sections of the settings file (--settings FILE):
//   {"remoteConfig": {"source": "http://127.0.0.1:8080/remote.json"},
//    "adNetwork": {"fill": 1.0, "latency": 0.5, "videoLength": 5, "autoClose": -1},
//    "appOpenNetwork": {"fill": 1.0, "latency": 0.5, "failToPresent": 0, "paidMicros": 8000,
//                       "currency": "USD"}}
// An absent section keeps its defaults; the other members belong to the game's own settings.
struct PlatformSettings {
  RemoteConfigSettings remoteConfig;
  AdNetworkSettings adNetwork;
  AppOpenNetworkSettings appOpenNetwork;

  // Validates the sections; an error names the file, the key and the reason. A relative
  // remoteConfig.source is taken relative to the settings file's folder.
  static std::optional<PlatformSettings> FromJson(const nlohmann::json& document,
                                                  const std::filesystem::path& file,
                                                  std::string& error);
};

}  // namespace platform
