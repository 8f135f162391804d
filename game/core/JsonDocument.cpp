#include "game/core/JsonDocument.h"

#include "engine/util/TextFile.h"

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
  std::optional<std::string> text = engine::TextFile::Read(file, error);
  return text ? Parse(*text, file.string(), error) : std::nullopt;
}

}  // namespace Core
