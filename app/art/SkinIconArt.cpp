#include "app/art/SkinIconArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

constexpr std::uint32_t RIM = 0x3A2A40;
constexpr std::uint32_t INK = 0x2A1E2E;
// How much lighter than the skin's accent its tile is.
constexpr double TILE_LIGHTENING = 0.7;

std::uint32_t Rgb(engine::Color c) {
  auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The colours a badge is painted in.
struct BadgeColours {
  std::uint32_t tile;
  std::uint32_t hair;
  std::uint32_t outfit;
  std::uint32_t skin;
};

BadgeColours ColoursOf(const FigurePalette& palette) {
  return {Shapes::Mix(Rgb(palette.accent), 0xFFFFFF, TILE_LIGHTENING), Rgb(palette.hair),
          Rgb(palette.body), Rgb(palette.skin)};
}

void Face(cairo_t* cr, double s, const BadgeColours& look) {
  double cx = s / 2;
  Shapes::RoundedRect(cr, s * 0.26, s * 0.66, s * 0.48, s * 0.3, s * 0.14);
  Shapes::FillAndOutline(cr, look.outfit, RIM, 5);
  Shapes::Circle(cr, cx, s * 0.46, s * 0.24);
  Shapes::FillAndOutline(cr, look.skin, RIM, 5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, s * 0.44, s * 0.25, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, s * 0.66, s * 0.36, s * 0.4, s * 0.4, s * 0.25, s * 0.45);
  cairo_close_path(cr);
  Shapes::FillAndOutline(cr, look.hair, RIM, 5);
  for (double x : {0.42, 0.58}) {
    Shapes::Circle(cr, s * x, s * 0.5, s * 0.03);
    Shapes::SetColour(cr, INK);
    cairo_fill(cr);
  }
  for (double x : {0.36, 0.64}) {
    Shapes::Circle(cr, s * x, s * 0.56, s * 0.035);
    Shapes::SetColour(cr, 0xFF7A8A, 0.6);
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, s * 0.55, s * 0.06, M_PI * 0.15, M_PI * 0.85);
  Shapes::SetColour(cr, INK);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

}  // namespace

SpriteRecipe SkinIconArt::Badge(const FigurePalette& palette, bool chosen) {
  BadgeColours look = ColoursOf(palette);
  SpriteRecipe recipe{180, 180, {}, 0.5, 0.5, {}};
  recipe.paint = [look, chosen](cairo_t* cr, double s, double) {
    Shapes::SoftShadow(cr, 10, 10, s - 20, s - 22, 30, 8);
    Shapes::RoundedRect(cr, 8, 6, s - 16, s - 18, 30);
    Shapes::SetColour(cr, chosen ? 0xFFB400 : 0xFFFFFF);
    cairo_fill(cr);
    double inset = chosen ? 20 : 16;
    Shapes::RoundedRect(cr, inset, inset - 2, s - inset * 2, s - inset * 2 - 4, 22);
    Shapes::VerticalGradient(cr, inset, s - inset, Shapes::Mix(look.tile, 0xFFFFFF, 0.4),
                             look.tile);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, inset, inset - 2, s - inset * 2, s - inset * 2 - 4);
    cairo_clip(cr);
    Face(cr, s, look);
    cairo_restore(cr);
    if (!chosen) return;
    Shapes::Circle(cr, s - 34, 32, 20);
    Shapes::FillAndOutline(cr, 0x35B53A, 0xFFFFFF, 5);
    cairo_move_to(cr, s - 44, 32);
    cairo_line_to(cr, s - 36, 40);
    cairo_line_to(cr, s - 24, 24);
    Shapes::SetColour(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  };
  return recipe;
}

}  // namespace App
