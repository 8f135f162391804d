#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The settings file's "remoteConfig" section: {"source": "http://127.0.0.1:8080/config.json"}
// or {"source": "config/remote.json"} (a path relative to the settings file). Without a source
// every fetch fails and the game keeps its built-in values.
struct RemoteConfigSettings {
  std::string source;

  // `where` names the section in messages ("settings.json: remoteConfig"). Unknown keys are
  // refused, so that a misspelt key is not silently ignored.
  static std::optional<RemoteConfigSettings> FromJson(const nlohmann::json& section,
                                                      const std::string& where, std::string& error);
};

}  // namespace platform
