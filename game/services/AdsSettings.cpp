/*
 * Reads the ads section through a table that binds member names to a local's strings.
 */
#include "game/services/AdsSettings.h"

#include "platform/core/SettingsSection.h"

std::optional<AdsSettings> AdsSettings::FromJson(const nlohmann::json& section,
                                                 const std::string& where, std::string& error) {
  using Section = platform::SettingsSection;
  AdsSettings s;
  if (!Section::Read(section, where,
                     {{"sdkKeyIS", "a string", Section::Text(s.sdkKeyIS), true},
                      {"AD_UNIT_APPOPEN", "a string", Section::Text(s.AD_UNIT_APPOPEN)}},
                     error)) {
    // Values already read are dropped with s, so callers never get half-read settings.
    return std::nullopt;
  }
  return s;
}
