#pragma once

namespace engine {
class Object;
}

namespace UiPanel {
class UiGame;
}

namespace Scenes {

// The in-game overlay of both game scenes: level ribbon at the top between the home and replay
// buttons, hint and skip (each with its video badge) at the bottom, and the small hide button
// shown only under the start-up object's `marketing` switch (read now: build after the first
// scene).
class HudBuilder {
 public:
  // How far the overlay's rows reach into the window from its top and bottom edges, in canvas
  // units, with some air below and above them: the level's board is framed between the two.
  static constexpr float TOP_BAR = 240;
  static constexpr float BOTTOM_BAR = 240;

  // Builds the overlay as a new child "UiGame" of `canvas` (an object with a Canvas) and returns
  // its UiGame, ready for GameController::uiGame. Its `uiLevel` (the level select screen) is
  // left for the caller to set.
  static UiPanel::UiGame* Build(engine::Object& canvas);
};

}  // namespace Scenes
