#pragma once

namespace Scenes {

// The names the scenes are registered and switched to under; screens name them to move on.
inline constexpr const char* FIRST_SCENE = "first";
inline constexpr const char* HOME_SCENE = "home_fix";
inline constexpr const char* GAME_SCENE = "game_fix";
inline constexpr const char* MAZE_SCENE = "maze";

}  // namespace Scenes
