#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Controller {

// The ordered list of a mode's level assets, as authored in content/levels/<mode>/levels.json:
// {"levels": ["levels/kavelo/level_01.json", ...]} (references relative to the content root).
struct LevelList {
  static constexpr const char* FILE_NAME = "levels.json";

  std::vector<std::string> levels;

  // Refuses a document that is not an object with a non-empty "levels" array of distinct,
  // non-empty relative references under levels/ (naming the file, JSON path and reason).
  static std::optional<LevelList> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<LevelList> Parse(const std::string& text, const std::string& source,
                                        std::string& error);

 private:
  // The references of a document that is not written as a plain list.
  static std::optional<LevelList> FromDocument(nlohmann::json& document, const std::string& source,
                                               std::string& error);
  // `references` are the first of `listed` entries, all of them unless one is not a string.
  static std::optional<LevelList> FromReferences(std::vector<std::string> references,
                                                 std::size_t listed, const std::string& source,
                                                 std::string& error);
  static std::optional<LevelList> Refuse(const std::string& source, std::string& error);
};

}  // namespace Controller
