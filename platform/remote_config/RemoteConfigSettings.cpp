/*
 * Turns a parsed JSON section into settings, stopping at the first bad entry with a message that
 * names its place.
 */
#include "platform/remote_config/RemoteConfigSettings.h"

namespace platform {

std::optional<RemoteConfigSettings> RemoteConfigSettings::FromJson(const nlohmann::json& section,
                                                                   const std::string& where,
                                                                   std::string& error) {
  if (!section.is_object()) {
    error = where + ": must be an object";
    return std::nullopt;
  }
  // An empty object passes and leaves `source` empty.
  RemoteConfigSettings settings;
  for (const auto& [key, value] : section.items()) {
    // A newly supported key needs its own branch before this check and a mention in the message.
    if (key != "source") {
      error = where + "." + key + ": unknown key (known: source)";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = where + ".source: must be a text (a file path or an http:// address)";
      return std::nullopt;
    }
    settings.source = value.get<std::string>();
  }
  return settings;
}

}  // namespace platform
