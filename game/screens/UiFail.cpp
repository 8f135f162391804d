/*
 * Runs the lost-level screen from its showing to one of its three exits. OnShown re-arms the
 * buttons, dresses the figures and starts the sounds and entrance tweens; OnHidden stops the
 * sounds. Skip and replay share LeaveBehindFade, which swaps the level under the loading screen,
 * while back goes through PlayMode to the home scene. All three handlers respect _leaving, so one
 * exit at a time is under way.
 */
#include "game/screens/UiFail.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTween.h"
#include "game/data/GameData.h"
#include "game/data/SkinInfo.h"
#include "game/flow/Loading.h"
#include "game/screens/PlayMode.h"
#include "game/screens/SkinModel.h"
#include "game/screens/UiMazeAlert.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace UiPanel {

namespace {
using Analytics = PluginManager::HandleAnalytics;

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}

void Stop(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Stop();
}

// The number must be stored first, since LoadLevel plays whatever level is stored.
void SkipToNextLevel() {
  PlayMode::SetStoredLevel(PlayMode::StoredLevel() + 1);
  PlayMode::LoadLevel(false);
}

void ReplayLevel() {
  PlayMode::LoadLevel(true);
}

}  // namespace

void UiFail::Reflect(engine::FieldVisitor& v) {
  v.Field("logo", logo);
  v.Field("ta", ta);
  v.Field("skipButton", skipButton);
  v.Field("replayButton", replayButton);
  v.Field("backButton", backButton);
  v.Field("fail1", fail1);
  v.Field("fail2", fail2);
  v.Field("boySkinAnim", boySkinAnim);
  v.Field("girlSkinAnim", girlSkinAnim);
  v.Field("uiMazeAlert", uiMazeAlert);
  v.Field("shader", shader);
}

void UiFail::OnStart() {
  engine::Ref<UiFail> self(this);
  auto wire = [&self](const engine::Ref<engine::Button>& button, void (UiFail::*handler)()) {
    if (!button) return;
    button->onClick.Add([self, handler] {
      if (self) (self.Get()->*handler)();
    });
  };
  wire(skipButton, &UiFail::OnSkipButton);
  wire(replayButton, &UiFail::OnReplayButton);
  wire(backButton, &UiFail::OnBackButton);
}

void UiFail::OnShown() {
  // The same screen object is shown again for later losses, so without this its buttons would stay
  // dead after the first exit.
  _leaving = false;
  UpdateSkin(Data::GameData::CurrentSkin());
  Play(fail1);
  Play(fail2);
  if (logo) logo->PlayForward();
  if (ta) ta->PlayForward();
  PlayMode::LogEvent(Analytics::LEVEL_FAIL, Analytics::LevelNumber(PlayMode::StoredLevel()));
}

void UiFail::OnHidden() {
  Stop(fail1);
  Stop(fail2);
}

void UiFail::OnUpdate() {
  SkinModel::KeepShaders(boySkinAnim.Get(), girlSkinAnim.Get(), shader);
}

// Unlike the victory screen's, these figures stay where they were placed.
void UiFail::UpdateSkin(int id) {
  SkinModel::DressPair(boySkinAnim.Get(), girlSkinAnim.Get(), id);
}

// Rewinds the tweens so that PlayForward in the next OnShown starts from the beginning.
void UiFail::ResetEntrance() {
  if (logo) logo->ResetToBeginning();
  if (ta) ta->ResetToBeginning();
}

void UiFail::LeaveBehindFade(void (*load)()) {
  _leaving = true;
  PlayMode::LeaveAttempt();
  engine::Ref<UiFail> self(this);
  // The load runs even if this screen is gone by then; only the hiding needs it. Hiding comes
  // last, so the lost level is not uncovered before its replacement has been asked for.
  Controller::Loading::Instance()->LoadActiveScene([self, load] {
    load();
    if (self) self->GetObject().SetActive(false);
  });
}

// The skip is logged at the press, whether or not the video is then watched.
void UiFail::OnSkipButton() {
  // The alert check comes before the log and the video, so no video is offered for a maze level
  // that is not open.
  if (_leaving || PlayMode::ShowMazeAlertPastOpenLevels(uiMazeAlert)) return;
  PlayMode::LogEvent(Analytics::VIDEO_REWARD,
                     "SKIP_LEVEL_" + Analytics::LevelNumber(PlayMode::StoredLevel()));
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  engine::Ref<UiFail> self(this);
  ads->ShowVideoReward([self](bool watched) {
    // Requesting the video does not set _leaving, so an unwatched one leaves the buttons usable.
    // The flag is tested again here because replay or back may have been pressed in the meantime.
    if (!watched || !self || self->_leaving) return;
    self->ResetEntrance();
    self->LeaveBehindFade(&SkipToNextLevel);
  });
}

void UiFail::OnReplayButton() {
  if (_leaving) return;
  ResetEntrance();
  LeaveBehindFade(&ReplayLevel);
  PlayMode::LogEvent(Analytics::LEVEL_REPLAY,
                     "FAIL_LEVEL_" + Analytics::LevelNumber(PlayMode::StoredLevel()));
}

// The stored level is unchanged, so the next visit starts at the failed level.
void UiFail::OnBackButton() {
  if (_leaving) return;
  // Set here because this exit does not pass through LeaveBehindFade.
  _leaving = true;
  ResetEntrance();
  PlayMode::LeaveToHome();
}

}  // namespace UiPanel
