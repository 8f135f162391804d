/*
 * Trims a window's overlong side to an allowed shape, centres the result and shifts window points
 * by its origin.
 */
#include "app/render/ScreenFrame.h"

#include <algorithm>
#include <cmath>

namespace App {

ScreenFrame ScreenFrame::Within(engine::Vec2 window) {
  engine::Vec2 size = window;
  // Returns before a zero height could be divided by.
  if (window.x <= 0 || window.y <= 0) return Centred(window, size);
  float shape = window.x / window.y;
  if (shape > WIDEST) {
    // A 1920 x 1080 window gives 810 x 1080, its origin at x = 555.
    size.x = std::round(window.y * WIDEST);
  } else if (shape < NARROWEST) {
    size.y = std::round(window.x / NARROWEST);
  }
  return Centred(window, size);
}

ScreenFrame ScreenFrame::Centred(engine::Vec2 window, engine::Vec2 size) {
  ScreenFrame frame;
  frame._size = size;
  // An odd remainder still gives a whole-pixel origin.
  frame._origin = {std::floor((window.x - size.x) / 2), std::floor((window.y - size.y) / 2)};
  return frame;
}

bool ScreenFrame::Contains(engine::Vec2 windowPoint) const {
  engine::Vec2 p = windowPoint - _origin;
  return p.x >= 0 && p.y >= 0 && p.x < _size.x && p.y < _size.y;
}

engine::Vec2 ScreenFrame::ToFrame(engine::Vec2 windowPoint) const {
  engine::Vec2 p = windowPoint - _origin;
  // Unlike Contains, this includes the far edges: x can equal the width.
  return {std::clamp(p.x, 0.0f, _size.x), std::clamp(p.y, 0.0f, _size.y)};
}

}  // namespace App
