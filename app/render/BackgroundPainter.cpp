/*
 * Keeps one screen-sized texture of the backdrop and copies it to the renderer. Each frame should
 * call either Draw, which repaints when the colour or size has changed, or Skip, which counts
 * hidden frames and frees the texture in the end.
 */
#include "app/render/BackgroundPainter.h"

#include <cairo.h>

#include <cmath>

#include "app/render/CairoTexture.h"

namespace App {

namespace {

// Frames without the backdrop after which it is let go: a fade between screens may show it
// again at once.
constexpr int FRAMES_KEPT_HIDDEN = 90;

// Bubbles as fractions of the width: x, y, radius.
constexpr double BUBBLES[][3] = {{0.12, 0.18, 0.16}, {0.86, 0.32, 0.22}, {0.2, 0.7, 0.2},
                                 {0.78, 0.86, 0.14}, {0.5, 1.02, 0.3},   {0.95, 0.05, 0.1}};

}  // namespace

BackgroundPainter::~BackgroundPainter() {
  if (_texture) SDL_DestroyTexture(_texture);
}

void BackgroundPainter::Repaint(engine::Color colour, int width, int height) {
  if (_texture) SDL_DestroyTexture(_texture);
  _texture = nullptr;
  _texture =
      CairoTexture::Paint(_renderer, width, height, [&](cairo_t* cr) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
        // Moves a channel towards white by a share of what is left: 0.5 becomes 0.5 + 0.5 * 0.22 =
        // 0.61 at the top, while the bottom darkens to 0.46.
        auto lift = [](float c, float amount) { return c + (1 - c) * amount; };
        cairo_pattern_add_color_stop_rgb(gradient, 0, lift(colour.r, 0.22f), lift(colour.g, 0.22f),
                                         lift(colour.b, 0.22f));
        cairo_pattern_add_color_stop_rgb(gradient, 1, colour.r * 0.92, colour.g * 0.92,
                                         colour.b * 0.92);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        cairo_pattern_destroy(gradient);
        for (const auto& bubble : BUBBLES) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, bubble[0] * width, bubble[1] * height, bubble[2] * width, 0, 2 * M_PI);
          cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
          cairo_fill(cr);
        }
      }).texture;
  // The picture covers the whole screen and is opaque, so blending would be wasted work.
  if (_texture) SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
  _colour = colour;
  _width = width;
  _height = height;
}

void BackgroundPainter::Skip() {
  // The 91st hidden frame in a row frees it; Draw sets the count back to 0.
  if (!_texture || ++_framesSkipped <= FRAMES_KEPT_HIDDEN) return;
  SDL_DestroyTexture(_texture);
  _texture = nullptr;
}

void BackgroundPainter::Draw(engine::Color colour, engine::Vec2 screen) {
  _framesSkipped = 0;
  int width = static_cast<int>(screen.x);
  int height = static_cast<int>(screen.y);
  if (width <= 0 || height <= 0) return;
  // The backdrop is painted without alpha, so a change in alpha alone must not cause a repaint.
  colour.a = 1;
  if (!_texture || !(colour == _colour) || width != _width || height != _height) {
    Repaint(colour, width, height);
  }
  SDL_Rect target{0, 0, width, height};
  if (_texture) SDL_RenderCopy(_renderer, _texture, nullptr, &target);
}

}  // namespace App
