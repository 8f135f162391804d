#pragma once

namespace engine {
class Object;
}

namespace UiPanel {
class UiFail;
}

namespace Scenes {

// The fail screen: a heart over the ribbon title, the boy and the girl of the worn skin
// looking sorry on a card, replay and skip (with its video badge) buttons and a home button.
// The whole screen fades in.
class FailBuilder {
 public:
  // The clip library names of the two fail sounds, played together.
  static constexpr const char* FAIL_CLIP_1 = "fail_1";
  static constexpr const char* FAIL_CLIP_2 = "fail_2";

  // Builds the screen, hidden, as a new child "UiFail" of `canvas` (an object with a Canvas
  // drawn above the HUD's) and returns its UiFail, ready for GameController::fail. Its figures
  // are a new root object "UiFailModels" placed in front of the main camera while the screen is
  // shown.
  static UiPanel::UiFail* Build(engine::Object& canvas);
};

}  // namespace Scenes
