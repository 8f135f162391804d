#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace platform {

// The full-screen look of a simulated ad on the desktop, above everything the game draws: a
// backdrop that takes every press, the ad's body (a button: a tap on an ad is a click), a
// caption under it and a close button in the top corner. The objects are named after `prefix`
// ("<prefix>Backdrop", "<prefix>Body", "<prefix>Caption", "<prefix>CloseButton") so that a
// script can tap them. The screen goes with this object.
class SimulatedAdScreen {
 public:
  // Above the loading screen, the game's popups and the rating dialog.
  static constexpr int SORTING_ORDER = 2000;

  struct Look {
    std::string rootName;
    std::string prefix;
    std::string title;
    engine::Color body;
    std::string caption;
  };

  SimulatedAdScreen(engine::Engine& engine, const Look& look);
  ~SimulatedAdScreen();
  SimulatedAdScreen(const SimulatedAdScreen&) = delete;
  SimulatedAdScreen& operator=(const SimulatedAdScreen&) = delete;

  [[nodiscard]] engine::Button& Body() const { return *_body; }
  [[nodiscard]] engine::Button& Close() const { return *_close; }
  void SetCaption(const std::string& text);

 private:
  engine::Ref<engine::Object> _root;
  engine::Ref<engine::Button> _body;
  engine::Ref<engine::Label> _caption;
  engine::Ref<engine::Button> _close;
};

}  // namespace platform
