#include "game/services/AdsSettings.h"

std::optional<AdsSettings> AdsSettings::FromJson(const nlohmann::json& section,
                                                 const std::string& where, std::string& error) {
  if (!section.is_object()) {
    error = where + ": must be an object";
    return std::nullopt;
  }
  AdsSettings settings;
  for (const auto& [key, value] : section.items()) {
    if (key != "sdkKeyIS") {
      error = where + "." + key + ": unknown key (known: sdkKeyIS)";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = where + ".sdkKeyIS: must be a string";
      return std::nullopt;
    }
    settings.sdkKeyIS = value.get<std::string>();
  }
  return settings;
}
