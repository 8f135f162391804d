// libFuzzer harness: a path or maze level file as the content loader reads it, through the
// level rules of its mode. Every input must end in an accepted level or a refusal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/LevelRules.h"
#include "game/maze_mode/MazeComponents.h"
#include "game/maze_mode/MazeLevelRules.h"

namespace {

namespace fs = std::filesystem;

// A content root with the shipped prefabs and skeletons, so that a level may use them.
const fs::path& ContentRoot() {
  static const fs::path root = [] {
    fs::path made = fs::temp_directory_path() / ("kavelo-fuzz-level-" + std::to_string(getpid()));
    fs::create_directories(made / "levels" / "kavelo");
    fs::create_directories(made / "levels" / "maze");
    for (const char* shared : {"prefabs", "skeletons"}) {
      std::error_code ignored;
      fs::create_directory_symlink(fs::path(KAVELO_CONTENT_DIR) / shared, made / shared, ignored);
    }
    engine::EngineComponents::Register();
    Core::RegisterCoreComponents();
    Controller::KaveloMode::KaveloComponents::Register();
    Controller::MazeMode::MazeComponents::Register();
    return made;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = ContentRoot();
  // The first byte picks the mode, so that both rule sets see every shape of file.
  const bool maze = size > 0 && (data[0] & 1);
  const std::string reference = maze ? "levels/maze/fuzz.json" : "levels/kavelo/fuzz.json";
  std::ofstream(root / reference, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A fresh engine each time: its template cache would answer a second read of the reference.
  engine::Engine engine;
  engine.Assets().SetContentRoot(root);
  engine.Assets().AddValidator(Controller::KaveloMode::LevelRules::PREFIX,
                               Controller::KaveloMode::LevelRules::Check);
  engine.Assets().AddValidator(Controller::MazeMode::MazeLevelRules::PREFIX,
                               Controller::MazeMode::MazeLevelRules::Check);
  (void)engine.Assets().LoadNow(reference);
  return 0;
}
