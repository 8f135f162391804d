#pragma once

#include <SDL.h>
#include <cairo.h>

#include <functional>
#include <string>

namespace App {

// Moves pixels between Cairo and SDL. Cairo's ARGB32 is premultiplied; SDL's ARGB8888 textures
// blend straight alpha, so uploads un-premultiply and PNG saves premultiply again.
class CairoTexture {
 public:
  struct Painted {
    SDL_Texture* texture = nullptr;
    // Every pixel fully covered.
    bool opaque = false;
  };
  // A `width` x `height` texture (blend mode BLEND) with what `paint` draws on a clear Cairo
  // context of that size; a null texture (logged) on failure. `greyscale` turns the colours into
  // their luminance, for disabled buttons. With the software renderer Cairo paints straight into
  // the texture's own pixels, which are converted where they lie: no second copy of a large
  // sprite is ever made; any other renderer is handed a painted surface.
  [[nodiscard]] static Painted Paint(SDL_Renderer* renderer, int width, int height,
                                     const std::function<void(cairo_t*)>& paint,
                                     bool greyscale = false);
  // Writes `width` x `height` ARGB8888 pixels (rows `pitch` bytes apart, opaque) as a PNG file.
  static bool WritePng(const std::string& path, const void* pixels, int width, int height,
                       int pitch);
};

}  // namespace App
