#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Grid;
class Label;
}  // namespace engine

namespace Item {
class ItemLevel;
}

namespace UiPanel {

// The level select screen of the game scenes, opened by the HUD: one button per level asset of
// the mode being played, reached or not, none locked, the next one marked, and in the maze a line
// saying how many maze levels are open. Its
// items are built each time it is shown and destroyed each time it is hidden, so the list always
// matches the catalogue.
class UiLevel : public engine::ComponentOf<UiLevel> {
 public:
  engine::Ref<engine::Button> backButton;
  // Copied once per level; kept hidden in the scene.
  engine::Ref<Item::ItemLevel> itemTemplate;
  engine::Ref<engine::Grid> grid;
  // Optional: the maze's progress line, hidden in the path mode.
  engine::Ref<engine::Label> mazeProgress;
  // The items on display, in level order.
  std::vector<engine::Ref<Item::ItemLevel>> itemLevelList;

  void Reflect(engine::FieldVisitor& v) override;
  void OnShown() override { Setup(); }
  void OnHidden() override;
  void OnStart() override;

  void OnBackButton();

 private:
  void Setup();
  void ShowMazeProgress();
};

}  // namespace UiPanel
