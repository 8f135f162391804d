/*
 * Reads the skin catalogue from JSON and holds the one copy shared by the whole program. Parse and
 * Load differ only in where the text comes from; both hand the document to FromDocument, which
 * runs ParseSkin on each entry and gives up at the first refusal. Shared fills the common copy
 * when it is first asked for, while LoadShared can install another at any time. Unlock and reward
 * state is asked of GameData by skin index.
 */
#include "game/data/SkinData.h"

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "game/core/JsonDocument.h"
#include "game/core/JsonFieldReader.h"
#include "game/data/GameData.h"

namespace Data {

namespace {

using nlohmann::json;

constexpr const char* LIST_KEY = "skinInfos";

// Passes the index, which is the skin's id, and stops at the first failure: if skin 1 of three
// fails, skin 2 is not asked about.
template <class Test>
bool EverySkin(const std::vector<SkinInfo>& skins, Test test) {
  for (std::size_t i = 0; i < skins.size(); ++i) {
    if (!test(static_cast<int>(i))) return false;
  }
  return true;
}

// What the reflected types and ranges cannot say: names must name something.
bool CheckValues(const SkinInfo& skin, const Core::JsonFieldReader& reader, std::string& error) {
  // Pointers avoid copying the strings, and the order decides which empty name is reported when
  // there are several.
  const std::pair<const char*, const std::string*> names[] = {
      {"s1", &skin.s1},
      {"s2", &skin.s2},
      {"boyDataAsset", &skin.boyDataAsset},
      {"girlDataAsset", &skin.girlDataAsset}};
  for (const auto& [key, name] : names) {
    if (name->empty()) {
      error = reader.Problem(key, "must not be empty");
      return false;
    }
  }
  return true;
}

bool ParseSkin(const json& item, const std::string& source, const std::string& path, SkinInfo& skin,
               std::string& error) {
  if (!item.is_object()) {
    error = source + ": " + path + ": a skin is an object";
    return false;
  }
  Core::JsonFieldReader reader(item, source, path, Core::JsonFieldReader::Absent::Refused);
  if (!reader.Read(skin, error)) return false;
  for (auto& [key, value] : item.items()) {
    // Without this check an extra or misspelt key would be ignored silently.
    if (!reader.IsField(key)) {
      error = reader.Problem(key, "unknown key");
      return false;
    }
  }
  // Has to follow Read, which fills the names being checked.
  return CheckValues(skin, reader, error);
}

std::optional<SkinData> FromDocument(const json& document, const std::string& source,
                                     std::string& error) {
  if (!document.is_object() || !document.contains(LIST_KEY) || !document[LIST_KEY].is_array()) {
    error = source + ": /" + LIST_KEY + ": the catalogue is an object with an array \"" + LIST_KEY +
            "\"";
    return std::nullopt;
  }
  for (auto& [key, value] : document.items()) {
    if (key != LIST_KEY) {
      error = source + ": /" + key + ": unknown key";
      return std::nullopt;
    }
  }
  const json& list = document[LIST_KEY];
  if (list.empty()) {
    error = source + ": /" + LIST_KEY + ": the catalogue needs at least skin 0, worn by default";
    return std::nullopt;
  }
  SkinData catalogue;
  catalogue.skinInfos.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The third skin, for instance, is reported under /skinInfos/2.
    std::string path = std::string("/") + LIST_KEY + "/" + std::to_string(i);
    if (!ParseSkin(list[i], source, path, catalogue.skinInfos[i], error)) return std::nullopt;
  }
  return catalogue;
}

// Loaded on first use rather than at static initialisation, so that a refused file is reported
// through the log once the program has set it up.
std::optional<SkinData>& SharedCatalogue() {
  // An empty optional means nothing has been loaded yet, which differs from a loaded catalogue
  // without skins.
  static std::optional<SkinData> shared;
  return shared;
}

}  // namespace

const SkinData& SkinData::Shared() {
  std::optional<SkinData>& shared = SharedCatalogue();
  if (!shared) {
    std::string error;
    shared = Load(DefaultFile(), error);
    if (!shared) {
      engine::Log::Error("skins: ", error);
      // Storing an empty catalogue marks the load as done, so later calls neither read the file
      // nor log the error again.
      shared = SkinData{};
    }
  }
  return *shared;
}

bool SkinData::LoadShared(const std::filesystem::path& file, std::string& error) {
  std::optional<SkinData> loaded = Load(file, error);
  if (!loaded) return false;
  // Reached only after a successful read. Pointers that SafeInfo gave out from the previous shared
  // catalogue are invalid from here on.
  SharedCatalogue() = std::move(loaded);
  return true;
}

std::filesystem::path SkinData::DefaultFile() {
  return std::filesystem::path(KAVELO_CONTENT_DIR) / FILE_NAME;
}

const SkinInfo* SkinData::SafeInfo(int id) const {
  // With five skins, ids 0 to 4 are found, while -1 and 5 give null. The sign is tested before the
  // cast to an unsigned type.
  if (id < 0 || static_cast<std::size_t>(id) >= skinInfos.size()) return nullptr;
  return &skinInfos[static_cast<std::size_t>(id)];
}

bool SkinData::AllSkinUnlocked() const {
  return EverySkin(skinInfos, GameData::GetUnlockSkin);
}

bool SkinData::AllSkinIgnored() const {
  return EverySkin(skinInfos, GameData::GetSkinIgnored);
}

void SkinData::Reflect(engine::FieldVisitor& v) {
  v.Field(LIST_KEY, skinInfos);
}

std::optional<SkinData> SkinData::Parse(const std::string& text, const std::string& source,
                                        std::string& error) {
  std::optional<json> document = Core::JsonDocument::Parse(text, source, error);
  if (!document) return std::nullopt;
  return FromDocument(*document, source, error);
}

std::optional<SkinData> SkinData::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<json> document = Core::JsonDocument::Load(file, error);
  if (!document) return std::nullopt;
  return FromDocument(*document, file.string(), error);
}

}  // namespace Data
