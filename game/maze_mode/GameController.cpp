/*
 * Supplies the maze-specific steps of the shared controller flow: the reached level is kept in
 * GameData, while the level count, loading and the current level come from LevelManager. The
 * LevelManager instance must exist by the time those calls are made.
 */
#include "game/maze_mode/GameController.h"

#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/maze_mode/Level.h"

namespace Controller::MazeMode {

void GameController::Reflect(engine::FieldVisitor& v) {
  ReflectShared(v);
  v.Field("mainCam", mainCam);
  v.Field("globalLight", globalLight);
}

int GameController::StoredLevel() {
  return Data::GameData::LevelMaze();
}

void GameController::StoreLevel(int level) {
  Data::GameData::SetLevelMaze(level);
}

int GameController::LevelCount() {
  return LevelManager::Instance()->LevelMazeCount();
}

void GameController::LoadCatalogueLevel(bool replayLevel) {
  LevelManager::Instance()->LoadMazeLevel(replayLevel);
}

void GameController::LoadCatalogueCurrent(std::function<void()> loaded) {
  LevelManager::Instance()->LoadCurrentMazeLevel(std::move(loaded));
}

engine::Ref<Level> GameController::CatalogueCurrent() {
  return LevelManager::Instance()->currentMazeLevel;
}

// Without a globalLight the change is skipped, and the rest of the attempt or win goes on.
void GameController::SetLight(float intensity) {
  if (globalLight) globalLight->SetIntensity(intensity);
}

}  // namespace Controller::MazeMode
