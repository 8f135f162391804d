#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
class Object;
}  // namespace engine

namespace UiPanel {

class UiMazeAlert;
class UiSetting;
class UiSkin;

// The home screen of "home_fix": play (the path mode), the maze (behind its unlock rule, with a
// marker while new maze levels wait), the settings popup and the skin shop. `anim`, the
// screen's animated figures, is hidden while a popup is open or a scene switch begins; the
// popups show it again when they close.
class UIHome : public engine::ComponentOf<UIHome> {
 public:
  engine::Ref<engine::Button> settingButton;
  engine::Ref<engine::Button> skinButton;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> mazeButton;
  engine::Ref<UiSetting> setting;
  engine::Ref<UiSkin> skin;
  engine::Ref<UiMazeAlert> mazeAlert;
  // Optional: the marker on the maze button.
  engine::Ref<engine::Object> mazeWarning;
  // Optional: the line under the maze button telling how many maze levels are open and which
  // one the button plays.
  engine::Ref<engine::Label> mazeProgress;
  engine::Ref<engine::Object> anim;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  void OnSettingButton();
  void OnSkinButton();
  void OnPlayButton();
  // The maze unlock rule: the maze when its next level is open, else the alert.
  void OnMazeButton();

  // The maze progress line for `open` of `total` maze levels open and level `next` stored.
  [[nodiscard]] static std::string MazeProgressText(int open, int next, int total);

 private:
  void HideAnim();
  void ShowMazeAlert();
};

}  // namespace UiPanel
