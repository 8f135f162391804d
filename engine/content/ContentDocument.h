#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One content file, read and parsed but not yet turned into objects. Reading touches no shared
// state, so it is what the asset loader's worker thread does.
class ContentDocument {
 public:
  // Reads `reference` (a path relative to `contentRoot`, e.g. "levels/kavelo/level_01.json").
  // A reference that is absolute or climbs out of the root with ".." is refused unread.
  [[nodiscard]] static ContentDocument Read(const std::filesystem::path& contentRoot,
                                            std::string_view reference);
  // Parses `text` as if it had been read from `reference`.
  [[nodiscard]] static ContentDocument Parse(std::string reference, std::string_view text);
  // Empty when `reference` names a file inside a content root, else why not.
  [[nodiscard]] static std::string CheckReference(std::string_view reference);

  [[nodiscard]] bool Ok() const { return _error.empty(); }
  [[nodiscard]] const std::string& Reference() const { return _reference; }
  [[nodiscard]] const nlohmann::json& Json() const { return _json; }
  // Names the file and the byte offset (malformed JSON) or the failing read.
  [[nodiscard]] const std::string& Error() const { return _error; }
  // The files named by {"template": ...} values anywhere in the document, each once.
  [[nodiscard]] std::vector<std::string> TemplateReferences() const;

 private:
  std::string _reference;
  nlohmann::json _json;
  std::string _error;
};

}  // namespace engine
