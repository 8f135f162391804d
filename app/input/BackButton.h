#pragma once

namespace engine {
class Engine;
}

namespace App {

// The phone's back key on the desktop (Esc): presses the back button of whatever screen shows
// one (or the close button of a popup), the way a tap would.
class BackButton {
 public:
  // Clicks the topmost shown, clickable Button whose object name ends with "backButton" or
  // "closeButton" (any case). False when no screen shows one.
  static bool Press(engine::Engine& engine);
};

}  // namespace App
