#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/run/ProgramOptions.h"
#include "game/scenes/SceneNames.h"

namespace platform {
class DesktopPlatform;
}

namespace Scenes {

// Starts the game in an engine: content types and rules, the start-up settings and options,
// the platform stand-ins, the scenes, then the first scene. It keeps the platform for the run.
class GameScenes {
 public:
  using EventListener = std::function<void(const std::string& eventName)>;

  GameScenes();
  ~GameScenes();
  GameScenes(const GameScenes&) = delete;
  GameScenes& operator=(const GameScenes&) = delete;

  // False, with the file, JSON path and reason in `error`, when a settings or content file is
  // refused. `onEvent` hears every analytics event by name.
  bool Start(engine::Engine& engine, const Run::ProgramOptions& options,
             const std::filesystem::path& dataDir, EventListener onEvent, std::string& error);
  // Writes {"frame":F,"tap":BUTTON,"screen":SCREEN} for a tap a script makes.
  void RecordTap(const std::string& button, const std::string& screen);

 private:
  // The events file's own lines: scenes activated, levels shown, outcomes of attempts.
  void RecordWhatIsPlayed(engine::Engine& engine);

  std::unique_ptr<platform::DesktopPlatform> _platform;
  std::uint64_t _outcomeToken = 0;
  std::uint64_t _mazeOutcomeToken = 0;
  std::uint64_t _levelToken = 0;
  std::uint64_t _mazeLevelToken = 0;
};

}  // namespace Scenes
