#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"

namespace Controller::Testing {

// Writes level files below a content root of its own and loads them the way the game does,
// through the asset loader with one mode's level rules registered for its folder.
class LevelFiles {
 public:
  LevelFiles(const char* prefix, engine::ContentLoader::Validator rule) : _prefix(prefix) {
    engine::EngineComponents::Register();
    _root = std::filesystem::temp_directory_path() /
            ("kavelo-level-rules-" + std::to_string(::getpid()) + "-" + std::to_string(++_serial));
    std::filesystem::create_directories(_root / _prefix);
    engine.Assets().SetContentRoot(_root);
    engine.Assets().AddValidator(_prefix, std::move(rule));
  }
  ~LevelFiles() { std::filesystem::remove_all(_root); }
  LevelFiles(const LevelFiles&) = delete;
  LevelFiles& operator=(const LevelFiles&) = delete;

  // The loader's message for `level` written as `name` (empty when it is accepted).
  std::string Load(const std::string& name, const nlohmann::json& level) {
    std::string reference = _prefix + name;
    std::ofstream(_root / reference) << level.dump(2);
    engine::AssetResult result = engine.Assets().LoadNow(reference);
    return result.Succeeded() ? std::string() : result.message;
  }

  engine::Engine engine;

 private:
  std::string _prefix;
  std::filesystem::path _root;
  static inline int _serial = 0;
};

}  // namespace Controller::Testing
