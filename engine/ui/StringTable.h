#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

// The UI strings of one language: a flat JSON object of key -> text read from
// content/strings/<language>.json. Texts may hold named parameters written "{name}", filled in
// by TranslatedLabel. The table is loaded on first use ("en" unless another language was
// chosen). Main thread only.
class StringTable {
 public:
  static constexpr const char* DEFAULT_LANGUAGE = "en";

  // Loads content/strings/<language>.json, replacing the current table. A missing or malformed
  // file logs the file and the reason, and leaves an empty table (every key then shows itself).
  static bool LoadLanguage(const std::string& language);
  static bool LoadFile(const std::filesystem::path& file);
  // Replaces the table (tests, tools).
  static void SetEntries(std::map<std::string, std::string> entries);
  [[nodiscard]] static const std::string& Language();

  // The text of `key`, or nothing (logged once per key) when the table has no such key.
  [[nodiscard]] static std::optional<std::string> Find(const std::string& key);
  // The text of `key` with each "{name}" replaced from `parameters`; unknown parameters stay as
  // written. A missing key gives the key itself.
  [[nodiscard]] static std::string Format(const std::string& key,
                                          const std::map<std::string, std::string>& parameters);
  // Replaces each "{name}" in `text` whose name is in `parameters`.
  [[nodiscard]] static std::string Substitute(const std::string& text,
                                              const std::map<std::string, std::string>& parameters);

 private:
  struct State {
    bool loaded = false;
    std::string language = DEFAULT_LANGUAGE;
    std::map<std::string, std::string> entries;
    std::set<std::string> reportedMissing;
  };
  static State& Current();
  static void EnsureLoaded();
  static void Install(std::string language, std::map<std::string, std::string> entries);
};

}  // namespace engine
