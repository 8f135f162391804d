#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace UiPanel {

// The popup shown when the player asks for the maze but no maze level is open: it closes, or
// takes the player to the path mode, whose progress opens maze levels. It changes no stored
// value.
class UiMazeAlert : public engine::ComponentOf<UiMazeAlert> {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> unlockButton;
  // True for an alert placed in a game scene, false on the home screen.
  bool game = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  void OnCloseButton();
  void OnUnlockButton();
};

}  // namespace UiPanel
