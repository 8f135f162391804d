#include "game/screens/PlayMode.h"

#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/GameController.h"
#include "game/scenes/SceneNames.h"
#include "game/services/HandleAnalytics.h"

namespace UiPanel {

namespace {
using Data::GameData;
}  // namespace

bool PlayMode::IsMaze() {
  return Controller::LevelManager::Instance()->modeType == Controller::ModeType::Labyro;
}

int PlayMode::StoredLevel() {
  return IsMaze() ? GameData::LevelMaze() : GameData::LevelRiru();
}

void PlayMode::SetStoredLevel(int level) {
  if (IsMaze()) {
    GameData::SetLevelMaze(level);
  } else {
    GameData::SetLevelRiru(level);
  }
}

int PlayMode::LevelCount() {
  Controller::LevelManager* catalogue = Controller::LevelManager::Instance();
  return IsMaze() ? catalogue->LevelMazeCount() : catalogue->LevelRiruCount();
}

// The maze controller arrives with the maze mode; until then a maze scene has no level to load.
void PlayMode::LoadLevel(bool replay) {
  if (IsMaze()) return;
  if (auto* controller = Controller::KaveloMode::GameController::Instance()) {
    controller->LoadLevel(replay);
  }
}

// As LoadLevel: the maze controller's release comes with the maze mode.
void PlayMode::ReleaseLevel() {
  if (IsMaze()) return;
  if (auto* controller = Controller::KaveloMode::GameController::Instance()) {
    controller->ReleaseLevel();
  }
}

void PlayMode::LeaveToHome() {
  ReleaseLevel();
  Controller::Loading::Instance()->Load(Scenes::HOME_SCENE);
}

void PlayMode::LogEvent(const std::string& eventName, const std::string& child) {
  if (PluginManager::HandleAnalytics::Instance()) {
    PluginManager::HandleAnalytics::LogEventWithString(eventName, child);
  }
}

}  // namespace UiPanel
