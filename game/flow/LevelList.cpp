#include "game/flow/LevelList.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/FastJsonParser.h"
#include "engine/util/TextFile.h"
#include "game/core/JsonDocument.h"

namespace Controller {

namespace {
// Read character by character rather than as a path: a list may name thousands of levels, and
// splitting each into a path's parts costs more than the rest of reading it. Starting with
// levels/, it is relative; what remains is that no part climbs out.
bool IsSafeReference(std::string_view reference) {
  if (!reference.starts_with("levels/")) return false;
  std::size_t start = 0;
  while (start <= reference.size()) {
    std::size_t end = std::min(reference.find('/', start), reference.size());
    if (reference.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

std::optional<LevelList> LevelList::Parse(const std::string& text, const std::string& source,
                                          std::string& error) {
  // A list as written is read without building its document; anything else the document tells.
  if (auto references = engine::FastJsonParser<nlohmann::json>::StringList(text, "levels")) {
    std::size_t listed = references->size();
    return FromReferences(std::move(*references), listed, source, error);
  }
  auto document = Core::JsonDocument::Parse(text, source, error);
  return document ? FromDocument(*document, source, error) : std::nullopt;
}

std::optional<LevelList> LevelList::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = engine::TextFile::Read(file, error);
  return text ? Parse(*text, file.string(), error) : std::nullopt;
}

std::optional<LevelList> LevelList::FromDocument(nlohmann::json& document,
                                                 const std::string& source, std::string& error) {
  if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array()) {
    return Refuse(source, error);
  }
  auto& levels = document["levels"];
  std::vector<std::string> references;
  for (auto& level : levels) {
    if (!level.is_string()) break;
    references.push_back(std::move(level.get_ref<std::string&>()));
  }
  return FromReferences(std::move(references), levels.size(), source, error);
}

std::optional<LevelList> LevelList::Refuse(const std::string& source, std::string& error) {
  error = source + ": /levels: a level list is an object with a non-empty array \"levels\"";
  return std::nullopt;
}

// A list may name thousands of levels, and start-up must not grow with them: the references
// already seen are found again through a table of their indices, which needs nothing allocated
// per level.
std::optional<LevelList> LevelList::FromReferences(std::vector<std::string> references,
                                                   std::size_t listed, const std::string& source,
                                                   std::string& error) {
  if (listed == 0) return Refuse(source, error);
  std::size_t slots = 2;
  while (slots < 2 * references.size()) slots *= 2;
  std::vector<std::size_t> seen(slots, SIZE_MAX);
  for (std::size_t i = 0; i < listed; ++i) {
    auto where = [&] { return source + ": /levels/" + std::to_string(i) + ": "; };
    if (i == references.size() || !IsSafeReference(references[i])) {
      error = where() + "a level is a relative reference under levels/";
      return std::nullopt;
    }
    const std::string& reference = references[i];
    std::size_t slot = std::hash<std::string_view>{}(reference) & (slots - 1);
    for (; seen[slot] != SIZE_MAX; slot = (slot + 1) & (slots - 1)) {
      if (references[seen[slot]] == reference) {
        error = where() + "'" + reference + "' is listed twice";
        return std::nullopt;
      }
    }
    seen[slot] = i;
  }
  LevelList list;
  list.levels = std::move(references);
  return list;
}

}  // namespace Controller
