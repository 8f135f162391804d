/*
 * Turns the settings section into an AttributionSettings value, with IsAppToken as the test its
 * token must pass. A section that fails gives nullopt, never a half-filled value.
 */
#include "game/services/AttributionSettings.h"

#include <algorithm>

#include "platform/core/SettingsSection.h"

bool AttributionSettings::IsAppToken(const std::string& text) {
  // The length is compared first, so an empty text fails. The explicit ranges keep the test
  // independent of the locale.
  return text.size() == APP_TOKEN_LENGTH && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

std::optional<AttributionSettings> AttributionSettings::FromJson(const nlohmann::json& section,
                                                                 const std::string& where,
                                                                 std::string& error) {
  using Section = platform::SettingsSection;
  AttributionSettings s;
  if (!Section::Read(section, where,
                     {{"appToken", "a string of 12 lowercase letters and digits",
                       Section::Text(s.appToken, IsAppToken), true}},
                     error)) {
    return std::nullopt;
  }
  return s;
}
