/*
 * Routes what the screens ask for to the mode that LevelManager's modeType names at the moment of
 * the call. Level numbers go to GameData and counts to the catalogue, while loads and releases
 * pass through WithController to that mode's controller. Nothing is cached here, so a change of
 * mode takes effect at the next call. LevelManager must exist before most of these calls.
 */
#include "game/screens/PlayMode.h"

#include <algorithm>

#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/GameController.h"
#include "game/maze_mode/GameController.h"
#include "game/scenes/SceneNames.h"
#include "game/screens/UiMazeAlert.h"
#include "game/services/HandleAnalytics.h"

namespace UiPanel {

namespace {
using Data::GameData;

// The controller of the mode being played, when its scene is up.
template <class Action>
void WithController(Action action) {
  // The action is compiled for both controller types, so a method called through here must exist
  // on each. With no controller up, the request is dropped silently.
  if (PlayMode::IsMaze()) {
    if (auto* controller = Controller::MazeMode::GameController::Instance()) action(*controller);
  } else if (auto* controller = Controller::KaveloMode::GameController::Instance()) {
    action(*controller);
  }
}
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

void PlayMode::LoadLevel(bool replay) {
  WithController([replay](auto& controller) { controller.LoadLevel(replay); });
}

void PlayMode::LeaveAttempt() {
  WithController([](auto& controller) { controller.LeaveAttempt(); });
}

void PlayMode::ReleaseLevel() {
  WithController([](auto& controller) { controller.ReleaseLevel(); });
}

void PlayMode::LoadLevelCustom() {
  WithController([](auto& controller) { controller.LoadLevelCustom(); });
}

void PlayMode::LeaveToHome() {
  ReleaseLevel();
  Controller::Loading::Instance()->Load(Scenes::HOME_SCENE);
}

bool PlayMode::ShowMazeAlertIfClosed(int level, const engine::Ref<UiMazeAlert>& alert) {
  // GameData's count is of the maze levels opened so far, unlike the catalogue total in
  // LevelCount. With 5 open, level 5 passes and level 6 is stopped; the result is true even when
  // no alert is set.
  if (!IsMaze() || level <= GameData::LevelMazeCount()) return false;
  if (alert) alert->GetObject().SetActive(true);
  return true;
}

bool PlayMode::ShowMazeAlertPastOpenLevels(const engine::Ref<UiMazeAlert>& alert) {
  // Leaves the stored number untouched, and is false outside the maze.
  return ShowMazeAlertIfClosed(StoredLevel() + 1, alert);
}

void PlayMode::LogEvent(const std::string& eventName, const std::string& child) {
  if (PluginManager::HandleAnalytics::Instance()) {
    PluginManager::HandleAnalytics::LogEventWithString(eventName, child);
  }
}

}  // namespace UiPanel
