#pragma once

#include "engine/math/Vec2.h"

namespace App {

// The part of a window the game is drawn in. The game's layouts fit every portrait shape from a
// 3:4 tablet to a 9:21 phone; a window of any other shape (a desktop window, a phone turned on its
// side, a browser tab) shows the game in the largest frame of the nearest of those shapes,
// centred, with bars beside or above and below it. The engine sees only the frame: its screen
// size is the frame's size and pointer positions are the frame's pixels.
class ScreenFrame {
 public:
  // Width over height of the widest and the narrowest shape the game is laid out for.
  static constexpr float WIDEST = 3.0f / 4;
  static constexpr float NARROWEST = 9.0f / 21;

  // The frame of a window of `window` pixels, in whole pixels.
  [[nodiscard]] static ScreenFrame Within(engine::Vec2 window);
  // A frame of `size` pixels centred in a window of `window` pixels.
  [[nodiscard]] static ScreenFrame Centred(engine::Vec2 window, engine::Vec2 size);

  // The frame's top-left corner in window pixels, and its size.
  [[nodiscard]] engine::Vec2 Origin() const { return _origin; }
  [[nodiscard]] engine::Vec2 Size() const { return _size; }
  [[nodiscard]] bool Contains(engine::Vec2 windowPoint) const;
  // A window point in frame pixels, held inside the frame: a drag that runs into a bar stays on
  // the frame's edge.
  [[nodiscard]] engine::Vec2 ToFrame(engine::Vec2 windowPoint) const;

 private:
  engine::Vec2 _origin;
  engine::Vec2 _size;
};

}  // namespace App
