#include "game/core/JsonDocument.h"

#include <fstream>
#include <sstream>

namespace Core {

std::optional<nlohmann::json> JsonDocument::Parse(const std::string& text,
                                                  const std::string& source, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = source + ": not valid JSON at byte " + std::to_string(e.byte);
    return std::nullopt;
  }
}

std::optional<nlohmann::json> JsonDocument::Load(const std::filesystem::path& file,
                                                 std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), error);
}

}  // namespace Core
