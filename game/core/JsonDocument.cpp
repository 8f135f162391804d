/*
 * Turns text or a file's contents into a parsed document. Load reads the file and passes its text
 * to Parse, with the file path as the source that Parse puts in front of a syntax error.
 */
#include "game/core/JsonDocument.h"

#include "engine/util/JsonText.h"
#include "engine/util/TextFile.h"

namespace Core {

std::optional<nlohmann::json> JsonDocument::Parse(const std::string& text,
                                                  const std::string& source, std::string& error) {
  std::optional<nlohmann::json> document = engine::JsonText::Parse(text, error);
  if (!document) error = source + ": " + error;
  return document;
}

std::optional<nlohmann::json> JsonDocument::Load(const std::filesystem::path& file,
                                                 std::string& error) {
  std::optional<std::string> text = engine::TextFile::Read(file, error);
  // A failed read never reaches Parse, so its message stays as TextFile::Read worded it.
  return text ? Parse(*text, file.string(), error) : std::nullopt;
}

}  // namespace Core
