/*
 * Handles the two ways out of the popup: closing only deactivates it, while unlocking switches the
 * mode to Kavelo and loads the game scene.
 */
#include "game/screens/UiMazeAlert.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/scenes/SceneNames.h"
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
  // Comes before modeType is overwritten, so the maze level is released while the mode being left
  // is still set.
  if (game && PlayMode::IsMaze()) PlayMode::ReleaseLevel();
  Controller::LevelManager::Instance()->modeType = Controller::ModeType::Kavelo;
  Controller::Loading::Instance()->Load(Scenes::GAME_SCENE);
}

}  // namespace UiPanel
