#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace UiPanel {
class UiLevel;
}

namespace Item {

// One button of the level select screen. A tap stores its level as the mode's next one,
// refreshes the catalogue's preloaded next level, and shows the chosen level behind the loading
// screen's fade. The level the mode would play next is marked.
class ItemLevel : public engine::ComponentOf<ItemLevel> {
 public:
  // The level number shown, from 1.
  int levelId = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> levelText;
  // Shown only on the next level's button.
  engine::Ref<engine::Object> nextMark;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  void Init(int i, bool next, UiPanel::UiLevel* uiLevel);

 private:
  void OnClickButton();

  engine::Ref<UiPanel::UiLevel> _uiLevel;
};

}  // namespace Item
