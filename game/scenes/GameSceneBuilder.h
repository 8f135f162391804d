#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace Scenes {

// The path mode's scene "game_fix": camera, drawer and controller, the HUD, the level select,
// the victory and fail screens and the coming-soon panel.
class GameSceneBuilder {
 public:
  static constexpr const char* LINE_PREFAB = "prefabs/kavelo/line.json";
  static constexpr const char* RED_LINE_PREFAB = "prefabs/kavelo/red_line.json";
  static constexpr const char* FIGHT_PREFAB = "prefabs/kavelo/fight.json";
  static constexpr const char* ZAP_PREFAB = "prefabs/kavelo/zap.json";
  static constexpr const char* PUFF_PREFAB = "prefabs/kavelo/puff.json";

  // Loads the prefabs the scene needs; false (with the reason) when one is refused.
  static bool Prepare(engine::Engine& engine, std::string& error);
  static void Build(engine::Engine& engine);
};

}  // namespace Scenes
