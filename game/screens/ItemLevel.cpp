#include "game/screens/ItemLevel.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/Level.h"
#include "game/maze_mode/Level.h"
#include "game/screens/PlayMode.h"
#include "game/screens/UiLevel.h"

namespace Item {

namespace {

using Controller::LevelManager;
using Data::GameData;

// The preloaded next level was loaded for the old stored level. It is left alone while it is
// also the current one (just after moving on, until the level after it has loaded), since the
// controller destroys and replaces the level on display itself.
template <class LevelType>
void DestroyStalePreload(const engine::Ref<LevelType>& next,
                         const engine::Ref<LevelType>& current) {
  if (next && next != current) next->GetObject().Destroy();
}

}  // namespace

void ItemLevel::Reflect(engine::FieldVisitor& v) {
  v.Field("levelId", levelId, engine::Range::UpTo(100000));
  v.Field("button", button);
  v.Field("levelText", levelText);
  v.Field("nextMark", nextMark);
  v.Field("_uiLevel", _uiLevel);
}

void ItemLevel::OnStart() {
  if (button) button->onClick.Add([this] { OnClickButton(); });
}

void ItemLevel::Init(int i, bool next, UiPanel::UiLevel* uiLevel) {
  levelId = i;
  if (levelText) levelText->SetText(std::to_string(i));
  if (nextMark) nextMark->SetActive(next);
  _uiLevel = engine::Ref<UiPanel::UiLevel>(uiLevel);
}

void ItemLevel::OnClickButton() {
  UiPanel::PlayMode::LeaveAttempt();
  LevelManager* catalogue = LevelManager::Instance();
  if (catalogue->modeType == Controller::ModeType::Labyro) {
    GameData::SetLevelMaze(levelId);
    DestroyStalePreload(catalogue->nextMazeLevel, catalogue->currentMazeLevel);
    catalogue->LoadNextMazeLevel();
  } else {
    GameData::SetLevelRiru(levelId);
    DestroyStalePreload(catalogue->nextRiruLevel, catalogue->currentRiruLevel);
    catalogue->LoadNextRiruLevel();
  }
  Controller::Loading::Instance()->LoadActiveScene(UiPanel::PlayMode::LoadLevelCustom);
  if (_uiLevel) _uiLevel->GetObject().SetActive(false);
}

}  // namespace Item
