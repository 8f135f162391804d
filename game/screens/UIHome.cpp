/*
 * Connects the home screen's buttons to the popups and to the two game modes. OnStart wires the
 * buttons and fills in the maze marker and progress line once, from stored progress. Starting a
 * mode sets LevelManager's modeType before the scene load, because the play screens choose their
 * controller and stored level by it.
 */
#include "game/screens/UIHome.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StringTable.h"
#include "engine/util/Log.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/scenes/SceneNames.h"
#include "game/screens/UiMazeAlert.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiSkin.h"
#include "game/sound/SoundManager.h"

namespace UiPanel {

namespace {

using Data::GameData;

}  // namespace

void UIHome::Reflect(engine::FieldVisitor& v) {
  v.Field("settingButton", settingButton);
  v.Field("skinButton", skinButton);
  v.Field("playButton", playButton);
  v.Field("mazeButton", mazeButton);
  v.Field("setting", setting);
  v.Field("skin", skin);
  v.Field("mazeAlert", mazeAlert);
  v.Field("mazeWarning", mazeWarning);
  v.Field("mazeProgress", mazeProgress);
  v.Field("anim", anim);
}

void UIHome::OnStart() {
  if (settingButton) settingButton->onClick.Add([this] { OnSettingButton(); });
  if (skinButton) skinButton->onClick.Add([this] { OnSkinButton(); });
  if (playButton) playButton->onClick.Add([this] { OnPlayButton(); });
  if (mazeButton) mazeButton->onClick.Add([this] { OnMazeButton(); });
  SoundManager::SoundManager::Instance()->CheckMusic();
  // The marker follows a stored flag, which OnMazeButton clears when the maze is entered.
  if (mazeWarning) mazeWarning->SetActive(GameData::MazeModeUnlock());
  if (mazeProgress) {
    mazeProgress->SetText(MazeProgressText(GameData::LevelMazeCount(), GameData::LevelMaze(),
                                           Controller::LevelManager::Instance()->LevelMazeCount()));
  }
}

std::string UIHome::MazeProgressText(int open, int next, int total) {
  // With nothing open yet, the line names the level that opens the first mazes instead of showing
  // counts.
  if (open <= 0) {
    return engine::StringTable::Format("maze_locked",
                                       {{"level", std::to_string(GameData::FirstMazeTierLevel())}});
  }
  std::map<std::string, std::string> counts{{"open", std::to_string(open)},
                                            {"total", std::to_string(total)},
                                            {"next", std::to_string(next)}};
  // Every open level won: the button only tells when more will open.
  return engine::StringTable::Format(next > open ? "maze_progress_won" : "maze_progress", counts);
}

void UIHome::OnSettingButton() {
  if (setting) setting->GetObject().SetActive(true);
  HideAnim();
}

void UIHome::OnSkinButton() {
  if (skin) skin->GetObject().SetActive(true);
  HideAnim();
}

void UIHome::OnPlayButton() {
  Controller::LevelManager::Instance()->modeType = Controller::ModeType::Kavelo;
  HideAnim();
  Controller::Loading::Instance()->Load(Scenes::GAME_SCENE);
}

void UIHome::OnMazeButton() {
  int opened = GameData::LevelMazeCount();
  // Level numbers start at 1, so with 5 levels open a stored 5 still plays and a stored 6 brings
  // the alert. With none open, level 1 is already too high.
  if (GameData::LevelMaze() > opened) {
    ShowMazeAlert();
    // Returning here leaves the marker's flag and the current mode untouched.
    return;
  }
  // Cleared only once the maze is really being entered, so the marker is gone on the next visit
  // home.
  GameData::SetMazeModeUnlock(false);
  engine::Log::Info("Maze levels open: ", opened);
  Controller::LevelManager::Instance()->modeType = Controller::ModeType::Labyro;
  HideAnim();
  Controller::Loading::Instance()->Load(Scenes::MAZE_SCENE);
}

void UIHome::HideAnim() {
  // Hiding is one-way here; this class does not show the figures again.
  if (anim) anim->SetActive(false);
}

void UIHome::ShowMazeAlert() {
  if (mazeAlert) mazeAlert->GetObject().SetActive(true);
}

}  // namespace UiPanel
