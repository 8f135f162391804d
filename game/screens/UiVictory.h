#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class Object;
class SkeletonAnimation;
class UiImage;
class UiTween;
}  // namespace engine

namespace UiPanel {

class UiMazeAlert;
class UiSkinReward;

// The screen shown over a won level, in both modes. Showing it counts the win: it logs it,
// moves the mode's stored level on, and in the path mode fills the skin progress bar by a
// fifth toward the next skin to earn, opening the skin reward popup when the bar is full (the
// maze's victory shows no bar, since its wins do not fill it). It
// shows the boy and the girl in the worn skin, may ask for a store review, and leads on to the
// next level or back home. Skins come from the shared catalogue (Data::SkinData::Shared()).
class UiVictory : public engine::ComponentOf<UiVictory> {
 public:
  static constexpr int SKINS_ON_OFFER = 12;
  static constexpr int PROGRESS_PER_WIN = 20;
  static constexpr int PROGRESS_FULL = 100;
  static constexpr float FILL_DELAY = 0.25f;
  static constexpr float FILL_SECONDS = 0.5f;
  static constexpr float REWARD_ICON_SCALE = 0.6f;

  engine::Ref<engine::UiTween> logo;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::UiTween> backButtonScale;
  engine::Ref<engine::UiTween> nextButtonTa;
  engine::Ref<engine::Object> skinProgress;
  engine::Ref<engine::SkeletonAnimation> boySkinAnim;
  engine::Ref<engine::SkeletonAnimation> girlSkinAnim;
  engine::Ref<engine::UiImage> skinFill;
  engine::Ref<engine::UiImage> skinReward;
  engine::Ref<UiSkinReward> uiSkinReward;
  // Says the next maze level is not open yet.
  engine::Ref<UiMazeAlert> uiMazeAlert;
  engine::Ref<engine::AudioSource> win;
  std::string shader;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnShown() override;
  void OnHidden() override;
  void OnUpdate() override;

  void OnNextButton();
  void OnBackButton();

  // The skin whose progress is shown and filled.
  [[nodiscard]] int CurrentSkin() const { return _currentSkin; }

 private:
  // The stored progress of _currentSkin, in percent.
  [[nodiscard]] int P() const;
  void SetP(int percent) const;
  [[nodiscard]] static bool AllSkinUnlocked();

  void UpdateSkin(int id);
  // Logs the win and moves the mode's stored level on.
  static void CountWin();
  void CheckSkin();
  void HideSkinProgress();
  void FillSkin();
  void OnFillFinished();
  void AskForReview() const;
  void ResetEntrance();

  int _currentSkin = 0;
  // A next or back press has begun leaving the screen; further presses wait for its next
  // showing.
  bool _leaving = false;
  engine::Ref<engine::UiTween> _fillTween;
};

}  // namespace UiPanel
