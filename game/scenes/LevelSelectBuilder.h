#pragma once

namespace engine {
class Object;
}

namespace UiPanel {
class UiLevel;
}

namespace Scenes {

// The level select screen of a game scene: a popup with one button per level of the mode being
// played, laid out eight to a row. Built hidden under `canvas` (a canvas object of the scene);
// the HUD shows it (its uiLevel is the returned screen).
class LevelSelectBuilder {
 public:
  static constexpr int COLUMNS = 8;

  static UiPanel::UiLevel* Build(engine::Object& canvas);
};

}  // namespace Scenes
