#pragma once

namespace engine {
class Object;
}

namespace UiPanel {
class UiVictory;
}

namespace Scenes {

// The victory screen with its skin progress card and skin reward popup: a ribbon title under
// three stars, the progress bar toward the next skin, the boy and the girl of the worn skin
// cheering on a card, next and home buttons; the popup shows the earned skin with claim (video
// badge unless the skin is free) and no-thanks buttons.
class VictoryBuilder {
 public:
  // The clip library names of the victory jingle.
  static constexpr const char* WIN_CLIP = "victory";

  // Builds the screen, hidden, as a new child "UiVictory" of `canvas` (an object with a Canvas
  // drawn above the HUD's) and returns its UiVictory, ready for GameController::victory. Its
  // figures are a new root object "UiVictoryModels" placed in front of the main camera while
  // the screen is shown. `uiMazeAlert` is left for the maze scene to set.
  static UiPanel::UiVictory* Build(engine::Object& canvas);

 private:
  static engine::Object* SkinProgress(engine::Object& screen, UiPanel::UiVictory& victory);
  static void SkinRewardPopup(engine::Object& screen, UiPanel::UiVictory& victory);
};

}  // namespace Scenes
