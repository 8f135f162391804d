#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Core {

// The start-up switches of the first scene's RootManager, read from the settings file given
// with --settings:
//   {"isTestAD": true, "marketing": false, "disableLog": false, "deleteData": false,
//    "testNotification": false, "ads": {...}}
// A switch that is absent keeps its default (off). Other top-level members that are objects are
// the sections of later features and are left to them; any other member is refused, so that a
// mistyped switch is noticed rather than silently ignored.
struct StartupSettings {
  bool isTestAD = false;
  bool marketing = false;
  bool disableLog = false;
  bool deleteData = false;
  bool testNotification = false;

  void Reflect(engine::FieldVisitor& v);

  // On a refused document returns nothing and names the source, the JSON path and the reason in
  // `error`.
  static std::optional<StartupSettings> FromJson(const nlohmann::json& document,
                                                 const std::string& source, std::string& error);
  static std::optional<StartupSettings> Parse(const std::string& text, const std::string& source,
                                              std::string& error);
  static std::optional<StartupSettings> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Core
