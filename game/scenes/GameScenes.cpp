#include "game/scenes/GameScenes.h"

namespace Scenes {

bool StartGame(engine::Engine& engine, const Run::ProgramOptions&, const std::filesystem::path&,
               std::string&) {
  engine.RegisterScene(FIRST_SCENE, [](engine::Engine&) {});
  return engine.LoadScene(FIRST_SCENE);
}

}  // namespace Scenes
