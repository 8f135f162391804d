#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"
#include "game/core/ViewPortHandler.h"
#include "game/flow/LevelSource.h"
#include "game/flow/Loading.h"
#include "game/screens/UiFail.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiVictory.h"
#include "game/services/HandleAnalytics.h"
#include "game/sound/Sound.h"

namespace Controller {

// The steps both modes' game controllers take alike: showing the stored level behind a short
// delay, the coming-soon panel past the last level with its start-over, the outcome of an
// attempt (a fail or fight opens the fail screen, a win plays the win sequence and opens the
// victory screen), and releasing the level before the scene is left.
//
// `Mode` is the controller itself and supplies what differs between the modes:
//   static int StoredLevel(); static void StoreLevel(int); static int LevelCount();
//   void LoadCatalogueLevel(bool replay);            // the catalogue's LoadRiru/MazeLevel
//   void LoadCatalogueCurrent(std::function<void()>); // its LoadCurrentRiru/MazeLevel
//   engine::Ref<LevelType> CatalogueCurrent();        // its currentRiru/MazeLevel
// `LevelType` gives the world rectangle the camera must show, Core::BoardBounds Board(), and the
// one it keeps to where it can, static Core::BoardBounds Field() (empty for none).
// and may hide these with its own:
//   OnAttemptBegins(), OnLevelShown(), OnWinBegins(), BeforeLevelDestroyed(LevelType& leaving),
//   bool AttemptAbandoned() (a new attempt was asked for while this one's outcome is pending).
//
// Outcomes (Win, Fail, Fight) belong to the level on display and are ignored while there is
// none, and once the player has left the attempt (LeaveAttempt: home, replay, skip, a level
// chosen, Next): from then on the attempt reports nothing, not even a screen already on its
// way, until the next level is loaded. A level being left is taken off display before anything else
// touches it, so what it still does in its last frame (walks ended by a kill-all, arrivals,
// contacts) decides nothing; its object is gone at the end of that frame, and the next level is
// shown only in a later one.
template <class Mode, class LevelType>
class GameControllerBase : public Core::Singleton<Mode> {
 public:
  enum class State { Start = 0, Win = 1, Fail = 2 };
  static constexpr float LOAD_DELAY = 0.1f;
  static constexpr float FAIL_SCREEN_DELAY = 2.5f;
  static constexpr float FIGHT_SCREEN_DELAY = 3.0f;
  static constexpr float WIN_FX_DELAY = 1.0f;
  static constexpr float VICTORY_SCREEN_DELAY = 1.5f;

  // Raised on every change to Win or Fail, by any controller of this mode.
  static inline engine::EventList<State> onOutcome;
  // A level copy put on display: the stored level number it stands for (the one the HUD
  // shows) and the asset it was copied from.
  struct VisibleLevel {
    int level = 0;
    std::string file;
  };
  // Raised each time a hidden level copy is shown, by any controller of this mode.
  static inline engine::EventList<const VisibleLevel&> onLevelVisible;

  State state = State::Start;
  engine::Ref<UiPanel::UiGame> uiGame;
  engine::Ref<UiPanel::UiVictory> victory;
  engine::Ref<UiPanel::UiFail> fail;
  engine::Ref<engine::Object> comingSoon;
  engine::Ref<engine::Button> replayButton;
  engine::Ref<engine::Object> fightAnim;
  // Played where a laser hid a character.
  engine::Ref<engine::Object> zapFx;
  engine::Ref<engine::ParticleEffect> fx;
  engine::Ref<LevelType> currentLevel;

  void LoadLevel(bool replayLevel) {
    state = State::Start;
    Self().OnAttemptBegins();
    if (Mode::StoredLevel() > Mode::LevelCount()) {
      if (comingSoon) comingSoon->SetActive(true);
      return;
    }
    BeginAttempt();
    // The catalogue already holds a fresh copy of the stored level when the scene opens; only
    // a level shown before is replaced.
    if (currentLevel) {
      DestroyLevelOnDisplay();
      Self().LoadCatalogueLevel(replayLevel);
    }
    if (uiGame) uiGame->SetLevel();
    this->Invoke(&GameControllerBase::Load, LOAD_DELAY);
    Self().OnLevelRequested();
    PluginManager::HandleAnalytics::LogEventWithString(
        PluginManager::HandleAnalytics::LEVEL_PLAY,
        PluginManager::HandleAnalytics::LevelNumber(Mode::StoredLevel()));
  }

  void LoadLevelCustom() {
    state = State::Start;
    BeginAttempt();
    // Loaded even with nothing on display (the scene entered past the last level): otherwise a
    // start-over from the coming-soon panel would leave an empty board.
    if (currentLevel) DestroyLevelOnDisplay();
    engine::Ref<Mode> self(&Self());
    Self().LoadCatalogueCurrent([self] {
      if (!self) return;
      self->Load();
      self->OnLevelShown();
    });
    if (uiGame) uiGame->SetLevel();
  }

  // A copy of `effect` at `position` in the level on display (so it leaves with the level), its
  // particle bursts playing. Only a picture: outcomes and their timing are the callers'.
  void PlayEffect(const engine::Ref<engine::Object>& effect, engine::Vec2 position) {
    if (!effect || !currentLevel) return;
    engine::Object* copy =
        this->GetEngine().Instantiate(*effect, &currentLevel->GetObject(), position);
    copy->SetLocalRotation(0);
    for (engine::ParticleEffect* burst : copy->GetComponentsInChildren<engine::ParticleEffect>()) {
      burst->Play();
    }
  }

  void Fight(engine::Vec2 position) {
    if (!currentLevel) return;
    PlayEffect(fightAnim, position);
    if (!FailCounts()) return;
    SetState(State::Fail);
    ScheduleFailScreen(FIGHT_SCREEN_DELAY);
  }

  void Fail() {
    if (!currentLevel || !FailCounts()) return;
    SetState(State::Fail);
    ScheduleFailScreen(FAIL_SCREEN_DELAY);
  }

  // A win is taken also after a fail; a second win does nothing.
  void Win() {
    if (state == State::Win || !currentLevel || _attemptLeft) return;
    SetState(State::Win);
    Self().OnWinBegins();
    if (uiGame) uiGame->SetReplayButton(false);
    SoundManager::Sound::PlaySound(SoundManager::SoundData::Win2);
    this->StartRoutine(WinRoutine());
  }

  // The player has left the attempt on display; see the class comment.
  void LeaveAttempt() { _attemptLeft = true; }

  void ReleaseLevel() {
    LeaveAttempt();
    if (LevelType* leaving = TakeLevelOffDisplay()) leaving->GetObject().Destroy();
    Self().LoadCatalogueCurrent({});
  }

  // Hooks a mode may hide with its own.
  void OnAttemptBegins() {}
  void OnLevelRequested() {}
  void OnLevelShown() {}
  void OnWinBegins() {}
  void BeforeLevelDestroyed(LevelType& /*leaving*/) {}
  [[nodiscard]] bool AttemptAbandoned() const { return false; }

 protected:
  void ReflectShared(engine::FieldVisitor& v) {
    v.Field("uiGame", uiGame);
    v.Field("victory", victory);
    v.Field("fail", fail);
    v.Field("comingSoon", comingSoon);
    v.Field("replayButton", replayButton);
    v.Field("fightAnim", fightAnim);
    v.Field("zapFx", zapFx);
    v.Field("fx", fx);
  }

  // Before the first frame: the stored level, and the coming-soon panel's start-over.
  void StartPlaying() {
    LoadLevel(true);
    if (!replayButton) return;
    engine::Ref<Mode> self(&Self());
    replayButton->onClick.Add([self] {
      if (self) self->StartOver();
    });
  }

 private:
  Mode& Self() { return static_cast<Mode&>(*this); }

  void Load() {
    currentLevel = Self().CatalogueCurrent();
    if (currentLevel) {
      Show(currentLevel->GetObject());
      FrameBoard(*currentLevel);
    }
    if (uiGame) uiGame->SetReplayButton(true);
  }

  // The main camera shows the level's board whole, between the HUD's bars.
  void FrameBoard(const LevelType& level) {
    engine::Camera* camera = engine::Camera::Main(this->GetEngine());
    auto* fit = camera ? camera->GetObject().template GetComponent<ViewPortHandler>() : nullptr;
    if (fit) fit->ShowBoard(level.Board(), LevelType::Field());
  }

  void Show(engine::Object& level) {
    if (level.ActiveSelf()) return;
    level.SetActive(true);
    onLevelVisible.Raise({Mode::StoredLevel(), LevelSource::FileOf(level)});
  }

  void StartOver() {
    Mode::StoreLevel(1);
    engine::Ref<Mode> self(&Self());
    Loading::Instance()->LoadActiveScene([self] {
      if (!self) return;
      if (self->comingSoon) self->comingSoon->SetActive(false);
      self->LoadLevelCustom();
    });
  }

  void DestroyLevelOnDisplay() {
    LevelType* leaving = TakeLevelOffDisplay();
    Self().BeforeLevelDestroyed(*leaving);
    leaving->GetObject().Destroy();
  }

  // The level stays alive until the end of the frame, but no longer stands for the attempt.
  LevelType* TakeLevelOffDisplay() {
    LevelType* leaving = currentLevel.Get();
    currentLevel.Reset();
    return leaving;
  }

  // A fail counts once per attempt and not after its win: the victory screen is on its way, and
  // a fail screen over it would offer to skip a level already won.
  [[nodiscard]] bool FailCounts() const { return state == State::Start && !_attemptLeft; }

  void BeginAttempt() {
    _attemptLeft = false;
    ++_attempt;
  }

  // Whether `attempt` is still the one played and not left.
  [[nodiscard]] bool StillPlaying(int attempt) const {
    return attempt == _attempt && !_attemptLeft;
  }

  void SetState(State next) {
    state = next;
    if (next != State::Start) onOutcome.Raise(next);
  }

  void ScheduleFailScreen(float delay) {
    _failScreenDue = this->GetEngine().GetTime().Now() + delay;
    this->Invoke(&GameControllerBase::ShowFail, delay);
  }

  void ShowFail() {
    // Delayed calls are due within a microsecond of their time.
    constexpr double SLACK = 1e-6;
    // A new attempt since the fail (replay, skip, level choice) abandons its screen; and when
    // the new attempt has failed too, its own screen waits for its own delay.
    if (_attemptLeft || Self().AttemptAbandoned() || state != State::Fail || !fail) return;
    if (this->GetEngine().GetTime().Now() + SLACK < _failScreenDue) return;
    fail->GetObject().SetActive(true);
  }

  engine::Routine WinRoutine() {
    const int attempt = _attempt;
    if (Self().AttemptAbandoned()) {
      engine::NextFrame next;
      co_await next;
    }
    engine::WaitForSeconds beforeFx(WIN_FX_DELAY);
    co_await beforeFx;
    if (!StillPlaying(attempt)) co_return;
    if (fx) fx->Play();
    SoundManager::Sound::PlaySound(SoundManager::SoundData::Fx);
    SoundManager::Sound::PlaySound(SoundManager::SoundData::Win1);
    engine::WaitForSeconds beforeScreen(VICTORY_SCREEN_DELAY);
    co_await beforeScreen;
    if (StillPlaying(attempt) && victory) victory->GetObject().SetActive(true);
  }

  // When the latest fail's screen is due: an earlier attempt's pending screen must not show
  // the latest fail before its own delay.
  double _failScreenDue = 0;
  // The attempt being played, counted up by each level loaded, and whether the player left it.
  int _attempt = 0;
  bool _attemptLeft = false;
};

}  // namespace Controller
