#include "game/screens/UiMazeAlert.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/screens/PlayMode.h"

namespace UiPanel {

void UiMazeAlert::Reflect(engine::FieldVisitor& v) {
  v.Field("closeButton", closeButton);
  v.Field("unlockButton", unlockButton);
  v.Field("game", game);
}

void UiMazeAlert::OnStart() {
  if (closeButton) closeButton->onClick.Add([this] { OnCloseButton(); });
  if (unlockButton) unlockButton->onClick.Add([this] { OnUnlockButton(); });
}

void UiMazeAlert::OnCloseButton() {
  GetObject().SetActive(false);
}

void UiMazeAlert::OnUnlockButton() {
  Controller::LevelManager* catalogue = Controller::LevelManager::Instance();
  if (game && catalogue->modeType == Controller::ModeType::Labyro) PlayMode::ReleaseLevel();
  catalogue->modeType = Controller::ModeType::Kavelo;
  Controller::Loading::Instance()->Load(GAME_SCENE);
}

}  // namespace UiPanel
