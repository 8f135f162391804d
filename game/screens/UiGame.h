#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Panel;
class TranslatedLabel;
}  // namespace engine

namespace UiPanel {

class UiLevel;
class UiMazeAlert;

// The overlay shown while a level is played, in both game scenes: the level number, back to
// the home screen, replay, a hint (path mode only) and a skip, the last two paid for with a
// rewarded video. The mode's controller refreshes it when it loads a level and switches its
// buttons on and off. With the start-up object's `marketing` switch, replay opens the level
// select screen and the hide button fades the whole overlay out and in.
class UiGame : public engine::ComponentOf<UiGame> {
 public:
  static constexpr const char* LEVEL_PARAMETER = "LEVEL_INDEX";
  static constexpr const char* HIDE_UI_KEY = "HideUi";
  static constexpr float HIDDEN_ALPHA = 0.01f;

  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> replayButton;
  engine::Ref<engine::Button> hintButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::TranslatedLabel> levelText;
  // Opened by replay under `marketing`.
  engine::Ref<UiLevel> uiLevel;
  engine::Ref<engine::Button> hideUiButton;
  // Says the next maze level is not open yet: the skip then goes nowhere.
  engine::Ref<UiMazeAlert> uiMazeAlert;
  engine::Ref<engine::Panel> p;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // Refreshes the level label (and, in the path mode, the hint button) from the stored level.
  void SetLevel();
  // Enables or disables back, replay, hint and next together.
  void SetReplayButton(bool b);

  void OnBackButton();
  void OnReplayButton();
  void OnHintButton();
  void OnNextButton();
  void OnHideUiButton();

 private:
  [[nodiscard]] static bool HideUi();
  static void SetHideUi(bool value);
  [[nodiscard]] static bool Marketing();

  void WireButton(const engine::Ref<engine::Button>& button, void (UiGame::*handler)());
  // The label shows only while the stored level is one of the mode's levels.
  void ShowLevelLabel(int level, int count);
  static void SkipLevel();
};

}  // namespace UiPanel
