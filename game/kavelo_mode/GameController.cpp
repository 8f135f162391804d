/*
 * Ties the shared controller flow to this mode's storage and level catalogue: the level number
 * goes to GameData, while counting and loading go to LevelManager. The hooks add the mode's own
 * steps, such as hiding the hands of a level before it is destroyed.
 */
#include "game/kavelo_mode/GameController.h"

#include "engine/core/FieldVisitor.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/kavelo_mode/Level.h"

namespace Controller::KaveloMode {

void GameController::Reflect(engine::FieldVisitor& v) {
  ReflectShared(v);
  v.Field("puffFx", puffFx);
}

int GameController::StoredLevel() {
  return Data::GameData::LevelRiru();
}

void GameController::StoreLevel(int level) {
  Data::GameData::SetLevelRiru(level);
}

int GameController::LevelCount() {
  return LevelManager::Instance()->LevelRiruCount();
}

void GameController::LoadCatalogueLevel(bool replayLevel) {
  LevelManager::Instance()->LoadRiruLevel(replayLevel);
}

void GameController::LoadCatalogueCurrent(std::function<void()> loaded) {
  LevelManager::Instance()->LoadCurrentRiruLevel(std::move(loaded));
}

engine::Ref<Level> GameController::CatalogueCurrent() {
  return LevelManager::Instance()->currentRiruLevel;
}

void GameController::OnLevelRequested() {
  // The flag is cleared after a delay, so an attempt still pending can meanwhile see through
  // AttemptAbandoned that it was given up.
  Invoke(&GameController::ResetReplay, RESET_REPLAY_DELAY);
}

void GameController::BeforeLevelDestroyed(Level& leaving) {
  leaving.HideAllHand();
}

void GameController::ShowLevelHint(bool show) {
  if (currentLevel) currentLevel->ShowHint(show);
}

}  // namespace Controller::KaveloMode
