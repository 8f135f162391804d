#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/art/SpriteArt.h"

namespace AppTest {

// A sprite recipe painted at its own size by Cairo, as the atlas would paint it: pixels as
// premultiplied 0xAARRGGBB, row by row.
class PaintedRecipe {
 public:
  explicit PaintedRecipe(const App::SpriteRecipe& recipe)
      : width(recipe.width), height(recipe.height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    recipe.paint(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      std::memcpy(&pixels[static_cast<std::size_t>(y) * width], data + y * stride,
                  static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    cairo_surface_destroy(surface);
  }

  [[nodiscard]] std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
  }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

}  // namespace AppTest
