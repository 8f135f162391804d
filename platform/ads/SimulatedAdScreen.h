#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"

namespace platform {

// The full-screen look of a simulated ad on the desktop, above everything the game draws: a
// backdrop that takes every press, the ad's body (a button: a tap on an ad is a click), a
// caption under it and a close button in the top corner. The objects are named after `prefix`
// ("<prefix>Backdrop", "<prefix>Body", "<prefix>Caption", "<prefix>CloseButton") so that a
// script can tap them. A video's body is a moving picture with its progress bar along the
// bottom, and its close button starts as the countdown: a ring of dots lit around the seconds
// left, turning into the "X" once the countdown is over. The screen goes with this object.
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
    bool video = false;
  };

  // Sprites of the game's art that a video's picture and countdown use.
  static constexpr const char* RING = "ad_ring";
  static constexpr const char* RING_DOT = "fx_particle_dot";
  static constexpr const char* FLOATER = "heart";
  static constexpr const char* PROGRESS = "loading_bar_fill";
  static constexpr int FLOATERS = 6;

  SimulatedAdScreen(engine::Engine& engine, const Look& look);
  ~SimulatedAdScreen();
  SimulatedAdScreen(const SimulatedAdScreen&) = delete;
  SimulatedAdScreen& operator=(const SimulatedAdScreen&) = delete;

  [[nodiscard]] engine::Button& Body() const { return *_body; }
  [[nodiscard]] engine::Button& Close() const { return *_close; }
  void SetCaption(const std::string& text);
  // A video `seconds` into its countdown of `length` seconds: the picture moves, the progress
  // bar and the ring fill, the ring counts the seconds left and shows the "X" at the end.
  void Play(float seconds, float length);
  // The share of the ring lit, 0 to 1 (1 for an ad without a countdown).
  [[nodiscard]] float Countdown() const;
  [[nodiscard]] const std::string& CloseText() const;

 private:
  engine::Ref<engine::Object> _root;
  engine::Ref<engine::Button> _body;
  engine::Ref<engine::Label> _caption;
  engine::Ref<engine::Button> _close;
  engine::Ref<engine::Label> _closeLabel;
  std::vector<engine::Ref<engine::UiImage>> _ring;
  float _countdown = 1;
  engine::Ref<engine::UiImage> _progress;
  std::vector<engine::Ref<engine::Object>> _floaters;
  engine::Vec2 _bodySize;
  std::string _prefix;

  void BuildPicture(engine::Object& body);
  void BuildRing(engine::Object& close);
};

}  // namespace platform
