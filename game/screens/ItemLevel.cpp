#include "game/screens/ItemLevel.h"

#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Level.h"
#include "game/screens/UiLevel.h"

namespace Item {

namespace {

using Controller::LevelManager;
using Data::GameData;

void ShowChosenKaveloLevel() {
  if (auto* controller = Controller::KaveloMode::GameController::Instance()) {
    controller->LoadLevelCustom();
  }
}

// The preloaded next level was loaded for the old stored level. It is left alone while it is
// also the current one (just after moving on, until the level after it has loaded), since the
// controller destroys and replaces the level on display itself.
void ReloadNextRiruLevel(LevelManager& catalogue) {
  if (catalogue.nextRiruLevel && catalogue.nextRiruLevel != catalogue.currentRiruLevel) {
    catalogue.nextRiruLevel->GetObject().Destroy();
  }
  catalogue.LoadNextRiruLevel();
}

}  // namespace

void ItemLevel::Reflect(engine::FieldVisitor& v) {
  v.Field("levelId", levelId);
  v.Field("button", button);
  v.Field("levelText", levelText);
  v.Field("_uiLevel", _uiLevel);
}

void ItemLevel::OnStart() {
  if (button) button->onClick.Add([this] { OnClickButton(); });
}

void ItemLevel::Init(int i, UiPanel::UiLevel* uiLevel) {
  levelId = i;
  if (levelText) levelText->SetText(std::to_string(i));
  _uiLevel = engine::Ref<UiPanel::UiLevel>(uiLevel);
}

void ItemLevel::OnClickButton() {
  LevelManager* catalogue = LevelManager::Instance();
  std::function<void()> action;
  if (catalogue->modeType == Controller::ModeType::Labyro) {
    // The maze catalogue's preloading and controller come with the maze mode; until then only
    // the choice is stored.
    GameData::SetLevelMaze(levelId);
  } else {
    GameData::SetLevelRiru(levelId);
    ReloadNextRiruLevel(*catalogue);
    action = ShowChosenKaveloLevel;
  }
  Controller::Loading::Instance()->LoadActiveScene(action);
  if (_uiLevel) _uiLevel->GetObject().SetActive(false);
}

}  // namespace Item
