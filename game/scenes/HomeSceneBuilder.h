#pragma once

#include "engine/core/Engine.h"

namespace UiPanel {
class UiMazeAlert;
}

namespace Scenes {

// The home scene "home_fix": a camera on a bright sky, the home screen with its play, maze,
// settings and skin buttons and the couple in the worn skin, the settings popup, the maze alert
// and the skin shop. It relies on the long-lived objects of the first scene (the level
// catalogue, the loading screen, the sound manager, the ad manager and the analytics wrapper);
// those it reaches are made on first use when missing.
class HomeSceneBuilder {
 public:
  // Registers Build as the scene "home_fix".
  static void Register(engine::Engine& engine);
  static void Build(engine::Engine& engine);
  // The popup that says no maze level is open yet; `inGame` for the one in the maze scene.
  static UiPanel::UiMazeAlert* BuildMazeAlert(engine::Object& canvas, bool inGame);
};

}  // namespace Scenes
