#include "game/kavelo_mode/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/Level.h"
#include "game/screens/UiFail.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiVictory.h"
#include "game/services/HandleAnalytics.h"
#include "game/sound/Sound.h"

namespace Controller::KaveloMode {

namespace {
using SoundManager::Sound;
using SoundManager::SoundData;
}  // namespace

void GameController::Reflect(engine::FieldVisitor& v) {
  v.Field("uiGame", uiGame);
  v.Field("victory", victory);
  v.Field("fail", fail);
  v.Field("comingSoon", comingSoon);
  v.Field("replayButton", replayButton);
  v.Field("fightAnim", fightAnim);
  v.Field("zapFx", zapFx);
  v.Field("puffFx", puffFx);
  v.Field("fx", fx);
}

void GameController::OnStart() {
  LoadLevel(true);
  if (replayButton) {
    engine::Ref<GameController> self(this);
    replayButton->onClick.Add([self] {
      if (self) self->StartOver();
    });
  }
}

void GameController::SetState(State next) {
  state = next;
  if (next != State::Start) onOutcome.Raise(next);
}

void GameController::DestroyLevelOnDisplay() {
  currentLevel->HideAllHand();
  currentLevel->GetObject().Destroy();
}

void GameController::LoadLevel(bool replayLevel) {
  state = State::Start;
  LevelManager* catalogue = LevelManager::Instance();
  if (Data::GameData::LevelRiru() > catalogue->LevelRiruCount()) {
    if (comingSoon) comingSoon->SetActive(true);
    return;
  }
  if (currentLevel) {
    DestroyLevelOnDisplay();
    catalogue->LoadRiruLevel(replayLevel);
  }
  if (uiGame) uiGame->SetLevel();
  Invoke(&GameController::Load, LOAD_DELAY);
  Invoke(&GameController::ResetReplay, RESET_REPLAY_DELAY);
  PluginManager::HandleAnalytics::LogEventWithString(
      "LEVEL_PLAY", PluginManager::HandleAnalytics::LevelNumber(Data::GameData::LevelRiru()));
}

void GameController::Load() {
  currentLevel = LevelManager::Instance()->currentRiruLevel;
  if (currentLevel) currentLevel->GetObject().SetActive(true);
  if (uiGame) uiGame->SetReplayButton(true);
}

void GameController::LoadLevelCustom() {
  state = State::Start;
  // Loaded even with nothing on display (the scene entered past the last level): otherwise a
  // start-over from the coming-soon panel would leave an empty board.
  if (currentLevel) DestroyLevelOnDisplay();
  engine::Ref<GameController> self(this);
  LevelManager::Instance()->LoadCurrentRiruLevel([self] {
    if (!self) return;
    self->Load();
    self->replay = false;
  });
  if (uiGame) uiGame->SetLevel();
}

void GameController::StartOver() {
  Data::GameData::SetLevelRiru(1);
  engine::Ref<GameController> self(this);
  Loading::Instance()->LoadActiveScene([self] {
    if (!self) return;
    if (self->comingSoon) self->comingSoon->SetActive(false);
    self->LoadLevelCustom();
  });
}

void GameController::ShowLevelHint(bool show) {
  if (currentLevel) currentLevel->ShowHint(show);
}

void GameController::PlayEffect(const engine::Ref<engine::Object>& effect, engine::Vec2 position) {
  if (!effect || !currentLevel) return;
  engine::Object* copy = GetEngine().Instantiate(*effect, &currentLevel->GetObject(), position);
  copy->SetLocalRotation(0);
  for (engine::ParticleEffect* burst : copy->GetComponentsInChildren<engine::ParticleEffect>()) {
    burst->Play();
  }
}

void GameController::Fight(engine::Vec2 position) {
  PlayEffect(fightAnim, position);
  if (state == State::Fail) return;
  SetState(State::Fail);
  ScheduleFailScreen(FIGHT_SCREEN_DELAY);
}

void GameController::Fail() {
  if (state == State::Fail) return;
  SetState(State::Fail);
  ScheduleFailScreen(FAIL_SCREEN_DELAY);
}

void GameController::ScheduleFailScreen(float delay) {
  _failScreenDue = GetEngine().GetTime().Now() + delay;
  Invoke(&GameController::ShowFail, delay);
}

void GameController::ShowFail() {
  // Delayed calls are due within a microsecond of their time.
  constexpr double SLACK = 1e-6;
  // A new attempt since the fail (replay, skip, level choice) abandons its screen, even when
  // the previous attempt's replay reset has already cleared `replay`; and when the new attempt
  // has failed too, its own screen waits for its own delay.
  if (replay || state != State::Fail || !fail) return;
  if (GetEngine().GetTime().Now() + SLACK < _failScreenDue) return;
  fail->GetObject().SetActive(true);
}

void GameController::Win() {
  if (state == State::Win) return;
  SetState(State::Win);
  if (uiGame) uiGame->SetReplayButton(false);
  Sound::PlaySound(SoundData::Win2);
  StartRoutine(WinRoutine());
}

engine::Routine GameController::WinRoutine() {
  if (replay) {
    engine::NextFrame next;
    co_await next;
  }
  engine::WaitForSeconds second(1.0f);
  co_await second;
  if (fx) fx->Play();
  Sound::PlaySound(SoundData::Fx);
  Sound::PlaySound(SoundData::Win1);
  engine::WaitForSeconds beforeScreen(1.5f);
  co_await beforeScreen;
  if (victory) victory->GetObject().SetActive(true);
}

void GameController::ReleaseLevel() {
  if (currentLevel) currentLevel->GetObject().Destroy();
  LevelManager::Instance()->LoadCurrentRiruLevel();
}

}  // namespace Controller::KaveloMode
