#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class ParticleEffect;
}  // namespace engine

namespace UiPanel {
class UiGame;
class UiVictory;
class UiFail;
}  // namespace UiPanel

namespace Controller::KaveloMode {

class Level;

// Runs the path mode's game scene: shows the stored level, keeps the attempt's outcome, plays
// the win sequence, opens the victory or fail screen, and offers a start-over past the last
// level.
class GameController : public engine::ComponentOf<GameController, Core::Singleton<GameController>> {
 public:
  enum class State { Start = 0, Win = 1, Fail = 2 };
  static constexpr float LOAD_DELAY = 0.1f;
  static constexpr float RESET_REPLAY_DELAY = 2.5f;
  static constexpr float FAIL_SCREEN_DELAY = 2.5f;
  static constexpr float FIGHT_SCREEN_DELAY = 3.0f;

  // Raised on every change to Win or Fail, by any controller of this mode.
  static inline engine::EventList<State> onOutcome;

  State state = State::Start;
  engine::Ref<UiPanel::UiGame> uiGame;
  engine::Ref<UiPanel::UiVictory> victory;
  engine::Ref<UiPanel::UiFail> fail;
  engine::Ref<engine::Object> comingSoon;
  engine::Ref<engine::Button> replayButton;
  engine::Ref<engine::Object> fightAnim;
  // Played where a laser or a fence hid a character.
  engine::Ref<engine::Object> zapFx;
  engine::Ref<engine::Object> puffFx;
  engine::Ref<engine::ParticleEffect> fx;
  bool replay = false;
  engine::Ref<Level> currentLevel;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  void LoadLevel(bool replayLevel);
  void LoadLevelCustom();
  void CancelAll() { replay = true; }
  void ShowLevelHint(bool show);
  void Fight(engine::Vec2 position);
  // A copy of `effect` at `position` in the level on display (so it leaves with the level), its
  // particle bursts playing. Only a picture: outcomes and their timing are the callers'.
  void PlayEffect(const engine::Ref<engine::Object>& effect, engine::Vec2 position);
  void Fail();
  void Win();
  void ReleaseLevel();

 private:
  void Load();
  void ResetReplay() { replay = false; }
  void ScheduleFailScreen(float delay);
  void ShowFail();
  void StartOver();
  void SetState(State next);
  void DestroyLevelOnDisplay();
  engine::Routine WinRoutine();

  // When the latest fail's screen is due: an earlier attempt's pending screen must not show
  // the latest fail before its own delay.
  double _failScreenDue = 0;
};

}  // namespace Controller::KaveloMode
