#pragma once

#include <SDL.h>
#include <cairo.h>

#include <string>

namespace App {

// Moves pixels between Cairo and SDL. Cairo's ARGB32 is premultiplied; SDL's ARGB8888 textures
// blend straight alpha, so uploads un-premultiply and PNG saves premultiply again.
class CairoTexture {
 public:
  // A texture with the surface's pixels (blend mode BLEND), or null (logged) on failure.
  // `greyscale` turns the colours into their luminance first, for disabled buttons. The pixels
  // are converted where they lie: the surface is spent, for nothing but its alpha.
  [[nodiscard]] static SDL_Texture* Upload(SDL_Renderer* renderer, cairo_surface_t* surface,
                                           bool greyscale = false);
  // Writes `width` x `height` ARGB8888 pixels (rows `pitch` bytes apart, opaque) as a PNG file.
  static bool WritePng(const std::string& path, const void* pixels, int width, int height,
                       int pitch);
};

}  // namespace App
