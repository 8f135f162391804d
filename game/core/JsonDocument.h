#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Core {

// Reads whole JSON documents at the edge of the game (content and settings files), reporting a
// refused one as "<source>: <reason>" instead of throwing.
class JsonDocument {
 public:
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& source,
                                             std::string& error);
  static std::optional<nlohmann::json> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Core
