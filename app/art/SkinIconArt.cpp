#include "app/art/SkinIconArt.h"

#include <cmath>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

struct SkinLook {
  std::uint32_t tile;
  std::uint32_t hair;
  std::uint32_t outfit;
};

constexpr SkinLook LOOKS[SpriteArt::SKIN_ICON_COUNT] = {
    {0xFFD3E0, 0x6B3A1E, 0xFF5C8A}, {0xCDE7FF, 0x2B2B3A, 0x3D8BFF}, {0xD8F5C8, 0xF2C14E, 0x4CC34A},
    {0xFFE7C2, 0xE0602A, 0xFF9F1C}, {0xE7D9FF, 0x8E5BD6, 0xB983FF}, {0xFFF3B0, 0x3A2A20, 0xFFD23F},
    {0xC9F4F0, 0x1E7F74, 0x2EC4B6}, {0xFFD6CC, 0xC0392B, 0xFF6B6B}, {0xDDE3EA, 0xF5F5F5, 0x7F8C9A},
    {0xFDE2FF, 0xFF77E9, 0xD65BD6}, {0xD9FFE0, 0x2F6B2F, 0x7BD389}, {0xFFE0B8, 0x111111, 0x222244},
};

void Face(cairo_t* cr, double s, const SkinLook& look) {
  double cx = s / 2;
  Shapes::RoundedRect(cr, s * 0.26, s * 0.66, s * 0.48, s * 0.3, s * 0.14);
  Shapes::FillAndOutline(cr, look.outfit, 0x3A2A40, 5);
  Shapes::Circle(cr, cx, s * 0.46, s * 0.24);
  Shapes::FillAndOutline(cr, 0xFFD9B8, 0x3A2A40, 5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, s * 0.44, s * 0.25, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, s * 0.66, s * 0.36, s * 0.4, s * 0.4, s * 0.25, s * 0.45);
  cairo_close_path(cr);
  Shapes::FillAndOutline(cr, look.hair, 0x3A2A40, 5);
  for (double x : {0.42, 0.58}) {
    Shapes::Circle(cr, s * x, s * 0.5, s * 0.03);
    Shapes::SetColour(cr, 0x2A1E2E);
    cairo_fill(cr);
  }
  for (double x : {0.36, 0.64}) {
    Shapes::Circle(cr, s * x, s * 0.56, s * 0.035);
    Shapes::SetColour(cr, 0xFF7A8A, 0.6);
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, s * 0.55, s * 0.06, M_PI * 0.15, M_PI * 0.85);
  Shapes::SetColour(cr, 0x2A1E2E);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

SpriteRecipe Badge(const SkinLook& look, bool chosen) {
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

}  // namespace

void SkinIconArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  for (int i = 0; i < SpriteArt::SKIN_ICON_COUNT; ++i) {
    std::string name = "skin_icon_" + std::to_string(i);
    catalogue[name] = Badge(LOOKS[i], false);
    catalogue[name + "_on"] = Badge(LOOKS[i], true);
  }
}

}  // namespace App
