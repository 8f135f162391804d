#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/data/SkinInfo.h"

namespace Data {

// The skin catalogue, read-only at run time. A skin's id, everywhere in the game, is its index
// in skinInfos. Ownership and reward state live in GameData, not here.
struct SkinData {
  static constexpr const char* FILE_NAME = "skins.json";

  std::vector<SkinInfo> skinInfos;

  // The catalogue the game runs with: the one installed by LoadShared, else DefaultFile() read
  // on first use (empty, with a log line, when that file is refused).
  [[nodiscard]] static const SkinData& Shared();
  // Loads `file` and makes it the shared catalogue; on a refused file returns false, keeps the
  // current one and gives the reason in `error`.
  static bool LoadShared(const std::filesystem::path& file, std::string& error);
  // The shipped catalogue, content/skins.json.
  [[nodiscard]] static std::filesystem::path DefaultFile();

  // The skin with this id, or null when there is none.
  [[nodiscard]] const SkinInfo* SafeInfo(int id) const;

  // True when every skin is owned (true for an empty catalogue).
  [[nodiscard]] bool AllSkinUnlocked() const;
  // True when every skin's victory reward has been dealt with (true for an empty catalogue).
  [[nodiscard]] bool AllSkinIgnored() const;

  void Reflect(engine::FieldVisitor& v);

  // Reads {"skinInfos": [{...}, ...]}, every field of every skin given, names not empty and
  // prices not negative. On a refused document returns nothing and names the source, the JSON
  // path and the reason in `error`.
  static std::optional<SkinData> Parse(const std::string& text, const std::string& source,
                                       std::string& error);
  static std::optional<SkinData> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Data
