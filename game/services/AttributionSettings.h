#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The settings file's "attribution" section: {"appToken": "<12 lowercase letters and digits>"},
// the game's app token at the attribution service. It is a secret: kept out of the program,
// never echoed in a message, logged or recorded. Without it the attribution does not start.
struct AttributionSettings {
  static constexpr std::size_t APP_TOKEN_LENGTH = 12;

  std::string appToken;

  [[nodiscard]] static bool IsAppToken(const std::string& text);
  // `where` names the section in messages ("settings.json: attribution").
  static std::optional<AttributionSettings> FromJson(const nlohmann::json& section,
                                                     const std::string& where, std::string& error);
};
