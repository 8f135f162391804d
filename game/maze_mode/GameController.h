#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameControllerBase.h"
#include "game/maze_mode/Level.h"

namespace engine {
class Camera;
class GlobalLight2D;
}  // namespace engine

namespace Controller::MazeMode {

// Runs the maze scene: shows the stored maze level in the dark (the scene-wide light at 0.1,
// so only the character's own light shows the way), keeps the attempt's outcome, lights the
// whole maze on a win, opens the victory or fail screen, and offers a start-over past the last
// maze level.
class GameController
    : public engine::ComponentOf<GameController, GameControllerBase<GameController, Level>> {
 public:
  static constexpr float DARK = 0.1f;
  static constexpr float LIT = 1.0f;

  // The maze character turns pointer positions into world positions with it.
  engine::Ref<engine::Camera> mainCam;
  engine::Ref<engine::GlobalLight2D> globalLight;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override { StartPlaying(); }

  [[nodiscard]] static int StoredLevel();
  static void StoreLevel(int level);
  [[nodiscard]] static int LevelCount();
  void LoadCatalogueLevel(bool replayLevel);
  void LoadCatalogueCurrent(std::function<void()> loaded);
  [[nodiscard]] engine::Ref<Level> CatalogueCurrent();
  void OnAttemptBegins() { SetLight(DARK); }
  void OnWinBegins() { SetLight(LIT); }

 private:
  void SetLight(float intensity);
};

}  // namespace Controller::MazeMode
