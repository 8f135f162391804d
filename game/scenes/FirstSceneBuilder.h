#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/StartupSettings.h"
#include "game/data/NotificationData.h"

namespace Scenes {

// The first scene: the objects that live for the whole run (start-up object, level catalogue,
// loading screen with its camera, sound, ads, analytics).
class FirstSceneBuilder {
 public:
  struct Inputs {
    Core::StartupSettings settings;
    std::vector<std::string> kaveloLevels;
    std::vector<std::string> mazeLevels;
    // A run asked to start in the maze opens the maze scene after the launch.
    bool startInMaze = false;
    Data::NotificationData notifications;
    // The app key at the ad mediation, from the settings file.
    std::string sdkKeyIS;
  };

  static void Build(engine::Engine& engine, const Inputs& inputs);

 private:
  static void BuildLoadingScreen(engine::Engine& engine);
  static void BuildServices(engine::Engine& engine, const Inputs& inputs);
};

}  // namespace Scenes
