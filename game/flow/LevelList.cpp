/*
 * Turns a level-list JSON document, given as text or as a file, into an ordered list of
 * references, or into no list and an error. Parse and Load differ only in how they obtain the
 * document; both hand it to FromDocument, which stops at the first bad entry, so a partly read
 * list never comes back.
 */
#include "game/flow/LevelList.h"

#include <set>

#include "game/core/JsonDocument.h"

namespace Controller {

namespace {
// The prefix test alone would let "levels/../save.json" through, so each path component is
// compared with ".." as well.
bool IsSafeReference(const std::string& reference) {
  if (reference.rfind("levels/", 0) != 0) return false;
  std::filesystem::path path(reference);
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return !path.is_absolute();
}
}  // namespace

std::optional<LevelList> LevelList::Parse(const std::string& text, const std::string& source,
                                          std::string& error) {
  auto document = Core::JsonDocument::Parse(text, source, error);
  return document ? FromDocument(*document, source, error) : std::nullopt;
}

std::optional<LevelList> LevelList::Load(const std::filesystem::path& file, std::string& error) {
  auto document = Core::JsonDocument::Load(file, error);
  return document ? FromDocument(*document, file.string(), error) : std::nullopt;
}

std::optional<LevelList> LevelList::FromDocument(const nlohmann::json& document,
                                                 const std::string& source, std::string& error) {
  // The order matters: indexing a const JSON object by a missing key is undefined, so `contains`
  // must pass before "levels" is read.
  if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array() ||
      document["levels"].empty()) {
    error = source + ": /levels: a level list is an object with a non-empty array \"levels\"";
    return std::nullopt;
  }
  LevelList list;
  std::set<std::string> seen;
  const auto& levels = document["levels"];
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::string where = source + ": /levels/" + std::to_string(i) + ": ";
    if (!levels[i].is_string() || !IsSafeReference(levels[i].get<std::string>())) {
      error = where + "a level is a relative reference under levels/";
      return std::nullopt;
    }
    const std::string reference = levels[i].get<std::string>();
    // `insert` reports false for a reference already seen, compared as exact text.
    if (!seen.insert(reference).second) {
      error = where + "'" + reference + "' is listed twice";
      return std::nullopt;
    }
    list.levels.push_back(reference);
  }
  return list;
}

}  // namespace Controller
