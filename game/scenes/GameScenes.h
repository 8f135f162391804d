#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "game/run/ProgramOptions.h"

namespace Scenes {

// The name of the scene the engine loads first; its objects live for the whole run.
inline constexpr const char* FIRST_SCENE = "first";
inline constexpr const char* HOME_SCENE = "home_fix";
inline constexpr const char* GAME_SCENE = "game_fix";
inline constexpr const char* MAZE_SCENE = "maze";

// Registers the game's content types and scenes, applies the start-up settings and options,
// and loads the first scene. False, with the file, JSON path and reason in `error`, when a
// settings or content file is refused.
bool StartGame(engine::Engine& engine, const Run::ProgramOptions& options,
               const std::filesystem::path& dataDir, std::string& error);

}  // namespace Scenes
