/*
 * Loads the prefabs of the maze scene and assembles its objects around one GameController. Prepare
 * must have succeeded before Build, which takes the fight prefab from the content cache instead of
 * loading it. Build makes the camera and light first, hands them to the controller, then adds the
 * play screens shared with the other game scene and adapts them to the maze.
 */
#include "game/scenes/MazeSceneBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "game/maze_mode/GameController.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/scenes/HomeSceneBuilder.h"
#include "game/scenes/ScreenParts.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiMazeAlert.h"
#include "game/screens/UiVictory.h"
#include "game/services/InAppReview.h"

namespace Scenes {

namespace {

using Controller::MazeMode::GameController;

constexpr engine::Color NIGHT{0.05f, 0.05f, 0.10f, 1};
constexpr engine::Color STONE_FLOOR{0.62f, 0.58f, 0.50f, 1};
// Tiled, so any size keeps its flagstones: wider than a maze seen on a tablet.
constexpr engine::Vec2 STONE_FLOOR_SIZE{20, 30};

engine::GlobalLight2D* BuildGlobalLight(engine::Engine& engine) {
  auto* light = engine.CreateObject("Global Light")->AddComponent<engine::GlobalLight2D>();
  // The scene opens at the controller's own DARK level; Build passes this same light on as
  // globalLight.
  light->SetIntensity(GameController::DARK);
  // The result screens' stages stand in the world over the maze, never in its dark.
  light->sceneSortingOrderEnd = ScreenParts::MODEL_SORTING_ORDER;
  return light;
}

}  // namespace

bool MazeSceneBuilder::Prepare(engine::Engine& engine, std::string& error) {
  for (const char* prefab :
       {LINE_PREFAB, GameSceneBuilder::FIGHT_PREFAB, GameSceneBuilder::ZAP_PREFAB}) {
    engine::AssetResult result = engine.Assets().LoadNow(prefab);
    // The first refusal ends the loop, so `error` holds one reason; on success it is left
    // untouched.
    if (!result.Succeeded()) {
      error = result.message;
      return false;
    }
  }
  return true;
}

void MazeSceneBuilder::Build(engine::Engine& engine) {
  GameSceneBuilder::BuildCamera(engine, NIGHT, "maze_floor", STONE_FLOOR, STONE_FLOOR_SIZE);
  engine.CreateObject("InAppReview")->AddComponent<Controller::InAppReview>();
  engine::GlobalLight2D* light = BuildGlobalLight(engine);
  engine::Object* object = engine.CreateObject("GameController");
  auto* controller = object->AddComponent<GameController>();
  // Camera::Main can find the scene's camera here because BuildCamera ran at the top.
  controller->mainCam = engine::Ref<engine::Camera>(engine::Camera::Main(engine));
  controller->globalLight = engine::Ref<engine::GlobalLight2D>(light);
  controller->fightAnim =
      engine::Ref<engine::Object>(engine.Assets().Content().Cached(GameSceneBuilder::FIGHT_PREFAB));
  controller->fx = engine::Ref<engine::ParticleEffect>(GameSceneBuilder::BuildWinFx(*object));
  GameSceneBuilder::PlayScreens screens =
      GameSceneBuilder::BuildPlayScreens(engine, "You have found every way out.");
  GameSceneBuilder::Attach(*controller, screens);
  // The maze has no hints: a hint button there would do nothing.
  if (screens.hud->hintButton) screens.hud->hintButton->GetObject().SetActive(false);
  // One alert serves all three screens, so it is built once on their canvas and shared by Ref.
  engine::Ref<UiPanel::UiMazeAlert> alert(HomeSceneBuilder::BuildMazeAlert(*screens.canvas, true));
  screens.victory->uiMazeAlert = alert;
  screens.fail->uiMazeAlert = alert;
  screens.hud->uiMazeAlert = alert;
}

}  // namespace Scenes
