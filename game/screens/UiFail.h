#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class SkeletonAnimation;
class UiTween;
}  // namespace engine

namespace UiPanel {

class UiMazeAlert;

// The screen shown over a lost level, in both modes: the boy and the girl in the worn skin, two
// fail sounds, the loss logged, and three ways on: skip the level for a rewarded video, replay
// it, or go back home. It keeps no state between showings.
class UiFail : public engine::ComponentOf<UiFail> {
 public:
  engine::Ref<engine::UiTween> logo;
  engine::Ref<engine::UiTween> ta;
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::Button> replayButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::AudioSource> fail1;
  engine::Ref<engine::AudioSource> fail2;
  engine::Ref<engine::SkeletonAnimation> boySkinAnim;
  engine::Ref<engine::SkeletonAnimation> girlSkinAnim;
  // Says the next maze level is not open yet: the skip then goes nowhere.
  engine::Ref<UiMazeAlert> uiMazeAlert;
  std::string shader;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnShown() override;
  void OnHidden() override;
  void OnUpdate() override;

  void OnSkipButton();
  void OnReplayButton();
  void OnBackButton();

 private:
  void UpdateSkin(int id);
  void ResetEntrance();
  // Behind the fade: runs `load` with the mode's controller, then hides the screen.
  void LeaveBehindFade(void (*load)());

  // A skip, replay or back has begun leaving the screen; further presses wait for its next
  // showing (a second replay would reload the level twice).
  bool _leaving = false;
};

}  // namespace UiPanel
