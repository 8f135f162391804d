#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The settings file's "ads" section: {"sdkKeyIS": "<the game's app key at the ad mediation>"}.
// The key is configuration, never part of the program; without it the mediation starts
// unauthenticated (the desktop's simulated network says so once).
struct AdsSettings {
  std::string sdkKeyIS;

  // `where` names the section in messages ("settings.json: ads"); a key that is not a string
  // and unknown members are refused with the member named. The key itself is never echoed.
  static std::optional<AdsSettings> FromJson(const nlohmann::json& section,
                                             const std::string& where, std::string& error);
};
