#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The settings file's "ads" section:
//   {"sdkKeyIS": "<the game's app key at the ad mediation>",
//    "AD_UNIT_APPOPEN": "<the app-open ad unit, ca-app-pub-.../...>"}
// Both are configuration, never part of the program. Without the key the mediation starts
// unauthenticated (the desktop's simulated network says so once); without the ad unit the
// placeholder stands, which no network serves, so no app-open ad is shown.
struct AdsSettings {
  static constexpr const char* AD_UNIT_PLACEHOLDER = "NO";

  std::string sdkKeyIS;
  std::string AD_UNIT_APPOPEN = AD_UNIT_PLACEHOLDER;

  // `where` names the section in messages ("settings.json: ads"); a member that is not a string
  // and unknown members are refused with the member named. The key itself is never echoed.
  static std::optional<AdsSettings> FromJson(const nlohmann::json& section,
                                             const std::string& where, std::string& error);
};
