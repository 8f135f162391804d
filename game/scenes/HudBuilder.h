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
  // Builds the overlay as a new child "UiGame" of `canvas` (an object with a Canvas) and returns
  // its UiGame, ready for GameController::uiGame. Its `uiLevel` (the level select screen) is
  // left for the caller to set.
  static UiPanel::UiGame* Build(engine::Object& canvas);
};

}  // namespace Scenes
