/*
 * Builds the platform's settings from the parsed settings file. It starts from the defaults, and
 * each section present replaces its own part once that section's FromJson accepts it. The first
 * refused section ends the read with no settings at all.
 */
#include "platform/core/PlatformSettings.h"

namespace platform {

std::optional<PlatformSettings> PlatformSettings::FromJson(const nlohmann::json& document,
                                                           const std::filesystem::path& file,
                                                           std::string& error) {
  PlatformSettings settings;
  // A document that is not an object yields the defaults, with no error.
  if (!document.is_object()) return settings;
  const std::string name = file.string();
  if (auto it = document.find("remoteConfig"); it != document.end()) {
    auto remote = RemoteConfigSettings::FromJson(*it, name + ": remoteConfig", error);
    if (!remote) return std::nullopt;
    settings.remoteConfig = *remote;
    auto& source = settings.remoteConfig.source;
    // For conf/settings.json, "remote.json" becomes "conf/remote.json". An empty source must stay
    // empty, since joining it would yield the folder.
    if (!source.empty() && source.find("://") == std::string::npos &&
        std::filesystem::path(source).is_relative()) {
      source = (file.parent_path() / source).lexically_normal().string();
    }
  }
  if (auto it = document.find("adNetwork"); it != document.end()) {
    auto ads = AdNetworkSettings::FromJson(*it, name + ": adNetwork", error);
    if (!ads) return std::nullopt;
    settings.adNetwork = *ads;
  }
  if (auto it = document.find("appOpenNetwork"); it != document.end()) {
    auto appOpen = AppOpenNetworkSettings::FromJson(*it, name + ": appOpenNetwork", error);
    if (!appOpen) return std::nullopt;
    settings.appOpenNetwork = *appOpen;
  }
  return settings;
}

}  // namespace platform
