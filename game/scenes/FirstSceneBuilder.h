#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/StartupSettings.h"
#include "game/data/NotificationData.h"
#include "game/services/AdsSettings.h"

namespace Scenes {

// The first scene: the objects that live for the whole run (start-up object, level catalogue,
// loading screen with its camera, sound, ads, attribution, analytics).
class FirstSceneBuilder {
 public:
  struct Inputs {
    Core::StartupSettings settings;
    std::vector<std::string> kaveloLevels;
    std::vector<std::string> mazeLevels;
    // A run asked to start in the maze opens the maze scene after the launch.
    bool startInMaze = false;
    Data::NotificationData notifications;
    // The settings file's ads section (the mediation's app key, the app-open ad unit).
    AdsSettings ads;
    // The app token at the attribution service, from the settings file.
    std::string attributionAppToken;
  };

  static void Build(engine::Engine& engine, const Inputs& inputs);

 private:
  static void BuildLoadingScreen(engine::Engine& engine);
  static void BuildServices(engine::Engine& engine, const Inputs& inputs);
  // Lets the loading screen's launch show the ad manager's app-open ad.
  static void ConnectLaunchAd();
};

}  // namespace Scenes
