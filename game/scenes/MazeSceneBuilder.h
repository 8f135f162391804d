#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace Scenes {

// The maze scene "maze": a camera over a dark floor, the scene-wide light the controller dims,
// the maze controller, the HUD with the level select and the coming-soon panel, the victory
// and fail screens and the maze alert for a next maze level not open yet.
class MazeSceneBuilder {
 public:
  static constexpr const char* LINE_PREFAB = "prefabs/maze/line.json";

  // Loads the prefabs the scene's levels need; false (with the reason) when one is refused.
  static bool Prepare(engine::Engine& engine, std::string& error);
  static void Build(engine::Engine& engine);
};

}  // namespace Scenes
