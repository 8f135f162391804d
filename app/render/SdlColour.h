#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace App {

// The engine's colours (0..1 floats) as SDL's bytes, and float rectangles as whole pixels.
class SdlColour {
 public:
  [[nodiscard]] static Uint8 Byte(float fraction) {
    return static_cast<Uint8>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255));
  }
  [[nodiscard]] static SDL_Color From(engine::Color c, float alphaFactor = 1) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alphaFactor)};
  }
  // A rectangle with its edges rounded to whole pixels, so that neighbours meet without a gap.
  [[nodiscard]] static SDL_Rect Snapped(const SDL_FRect& r) {
    int left = static_cast<int>(std::lround(r.x));
    int top = static_cast<int>(std::lround(r.y));
    return {left, top, static_cast<int>(std::lround(r.x + r.w)) - left,
            static_cast<int>(std::lround(r.y + r.h)) - top};
  }
};

}  // namespace App
