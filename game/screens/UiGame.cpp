/*
 * Turns the in-game buttons into requests to the current mode and keeps the level label in step
 * with the stored level. Replay and skip follow one pattern: end the attempt, then change levels
 * in a callback given to the loading screen. Hint and skip first wait for a rewarded video, and
 * their callbacks capture nothing from the overlay, so they do not depend on it still existing.
 * The marketing switch is read when the overlay starts, for the hide button, and again at each
 * replay press.
 */
#include "game/screens/UiGame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TranslatedLabel.h"
#include "game/core/RootManager.h"
#include "game/data/GameData.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/GameController.h"
#include "game/screens/PlayMode.h"
#include "game/screens/UiLevel.h"
#include "game/screens/UiMazeAlert.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/sound/SoundManager.h"

namespace UiPanel {

namespace {
using Analytics = PluginManager::HandleAnalytics;
using Data::GameData;
}  // namespace

void UiGame::Reflect(engine::FieldVisitor& v) {
  v.Field("backButton", backButton);
  v.Field("replayButton", replayButton);
  v.Field("hintButton", hintButton);
  v.Field("nextButton", nextButton);
  v.Field("levelText", levelText);
  v.Field("uiLevel", uiLevel);
  v.Field("hideUiButton", hideUiButton);
  v.Field("p", p);
  v.Field("uiMazeAlert", uiMazeAlert);
}

bool UiGame::HideUi() {
  return GameData::GetDataBool(HIDE_UI_KEY, false);
}

void UiGame::SetHideUi(bool value) {
  GameData::SetDataBool(HIDE_UI_KEY, value);
}

// Without a start-up object, marketing counts as off.
bool UiGame::Marketing() {
  PluginManager::RootManager* root = PluginManager::RootManager::Instance();
  return root && root->marketing;
}

void UiGame::WireButton(const engine::Ref<engine::Button>& button, void (UiGame::*handler)()) {
  if (!button) return;
  engine::Ref<UiGame> self(this);
  button->onClick.Add([self, handler] {
    if (self) (self.Get()->*handler)();
  });
}

void UiGame::OnStart() {
  // From now on a launch may open with an app-open ad.
  if (!GameData::OpenApp()) GameData::SetOpenApp(true);
  WireButton(backButton, &UiGame::OnBackButton);
  WireButton(replayButton, &UiGame::OnReplayButton);
  WireButton(hintButton, &UiGame::OnHintButton);
  WireButton(nextButton, &UiGame::OnNextButton);
  // Outside marketing the hide button gets no handler, so pressing it changes nothing here.
  if (Marketing()) WireButton(hideUiButton, &UiGame::OnHideUiButton);
  SoundManager::SoundManager::Instance()->CheckMusic();
  ShowLevelLabel(PlayMode::StoredLevel(), PlayMode::LevelCount());
}

void UiGame::ShowLevelLabel(int level, int count) {
  // With 50 levels, stored level 50 shows the label and 51, reached by skipping the last one,
  // hides it.
  if (levelText) levelText->GetObject().SetActive(level <= count);
}

void UiGame::SetLevel() {
  int level = PlayMode::StoredLevel();
  ShowLevelLabel(level, PlayMode::LevelCount());
  if (levelText) {
    // The parameter has to be set before Refresh for the text to show the new number.
    levelText->SetParameter(LEVEL_PARAMETER, level);
    levelText->Refresh();
  }
  // The maze has no hints; its hint button is left as authored.
  if (!PlayMode::IsMaze() && hintButton) hintButton->GetObject().SetActive(level != 1);
}

void UiGame::SetReplayButton(bool b) {
  // Holds pointers to the members so the references are not copied. The hide button is not in the
  // list and keeps its state.
  for (const engine::Ref<engine::Button>* button :
       {&backButton, &replayButton, &hintButton, &nextButton}) {
    if (*button) (*button)->SetInteractable(b);
  }
}

void UiGame::OnBackButton() {
  PlayMode::LeaveToHome();
}

void UiGame::OnReplayButton() {
  // Under marketing the attempt is not ended here, as opening the level select screen changes no
  // level yet.
  if (Marketing()) {
    if (uiLevel) uiLevel->GetObject().SetActive(true);
    return;
  }
  // CancelAll is called on the path mode's controller alone, before the attempt is reported as
  // left.
  if (!PlayMode::IsMaze()) {
    if (auto* controller = Controller::KaveloMode::GameController::Instance()) {
      controller->CancelAll();
    }
  }
  PlayMode::LeaveAttempt();
  Controller::Loading::Instance()->LoadActiveScene([] { PlayMode::LoadLevel(true); });
  PlayMode::LogEvent(Analytics::LEVEL_REPLAY, Analytics::LevelNumber(PlayMode::StoredLevel()));
}

void UiGame::OnHintButton() {
  if (PlayMode::IsMaze()) return;
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowVideoReward([](bool watched) {
      if (!watched) return;
      // The controller is looked up when the video ends, not at the press, because the scene may
      // have changed in between.
      if (auto* controller = Controller::KaveloMode::GameController::Instance()) {
        controller->ShowLevelHint(true);
      }
    });
  }
  // Logged at the press, whether or not the video is watched. The maze has already returned, so
  // the path mode's number is the right one.
  PlayMode::LogEvent(Analytics::LEVEL_HINT, Analytics::LevelNumber(GameData::LevelRiru()));
}

void UiGame::OnNextButton() {
  if (PlayMode::ShowMazeAlertPastOpenLevels(uiMazeAlert)) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->ShowVideoReward([](bool watched) {
    if (watched) SkipLevel();
  });
}

// Runs behind the fade: the next level is stored, then the event names the level skipped (so
// that a run killed between the two keeps the progress it reports), then the next one is played.
void UiGame::SkipLevel() {
  PlayMode::LeaveAttempt();
  Controller::Loading::Instance()->LoadActiveScene([] {
    // Read before the store moves on: at level 7, 8 is stored, the event still names 7, and
    // LoadLevel then plays 8.
    int level = PlayMode::StoredLevel();
    PlayMode::SetStoredLevel(level + 1);
    PlayMode::LogEvent(Analytics::VIDEO_REWARD, "SKIP_LEVEL_" + Analytics::LevelNumber(level));
    PlayMode::LoadLevel(false);
  });
}

// The stored value is applied only on a press, never when the overlay starts.
void UiGame::OnHideUiButton() {
  SetHideUi(!HideUi());
  // Reads back the value just stored: from the default of false, the first press fades the panel
  // and the second restores it.
  if (p) p->SetAlpha(HideUi() ? HIDDEN_ALPHA : 1.0f);
}

}  // namespace UiPanel
