#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace App {

// The engine's colours (0..1 floats) as SDL's bytes.
class SdlColour {
 public:
  [[nodiscard]] static Uint8 Byte(float fraction) {
    return static_cast<Uint8>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255));
  }
  [[nodiscard]] static SDL_Color From(engine::Color c, float alphaFactor = 1) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alphaFactor)};
  }
};

}  // namespace App
