#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameControllerBase.h"
#include "game/kavelo_mode/Level.h"

namespace Controller::KaveloMode {

// Runs the path mode's game scene: shows the stored level, keeps the attempt's outcome, plays
// the win sequence, opens the victory or fail screen, and offers a start-over past the last
// level. A replay asked for while an outcome is pending sets `replay`, which abandons it.
class GameController
    : public engine::ComponentOf<GameController, GameControllerBase<GameController, Level>> {
 public:
  static constexpr float RESET_REPLAY_DELAY = 2.5f;

  bool replay = false;
  // Played where a fence hid a character.
  engine::Ref<engine::Object> puffFx;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override { StartPlaying(); }

  void CancelAll() { replay = true; }
  void ShowLevelHint(bool show);

  [[nodiscard]] static int StoredLevel();
  static void StoreLevel(int level);
  [[nodiscard]] static int LevelCount();
  void LoadCatalogueLevel(bool replayLevel);
  void LoadCatalogueCurrent(std::function<void()> loaded);
  [[nodiscard]] engine::Ref<Level> CatalogueCurrent();
  void OnLevelRequested();
  void OnLevelShown() { replay = false; }
  void BeforeLevelDestroyed(Level& leaving);
  [[nodiscard]] bool AttemptAbandoned() const { return replay; }

 private:
  void ResetReplay() { replay = false; }
};

}  // namespace Controller::KaveloMode
