#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace UiPanel {

class UIHome;

// The settings popup of the home screen: sound effects, music and vibration. Each toggle stores
// its setting at once; the music setting starts or silences the music at once through the sound
// manager, which follows every change of it.
class UiSetting : public engine::ComponentOf<UiSetting> {
 public:
  engine::Ref<UIHome> uiHome;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::Toggle> vibrationToggle;
  engine::Ref<engine::Button> closeButton;

  void Reflect(engine::FieldVisitor& v) override;
  // Shows the stored settings, without storing anything.
  void OnShown() override;
  void OnStart() override;

  void OnSoundToggle();
  void OnMusicToggle();
  void OnVibrationToggle();
  void OnCloseButton();
};

}  // namespace UiPanel
