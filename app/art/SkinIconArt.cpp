/*
 * Paints a figure's upper body with Cairo, from the list of parts a layout yields, onto a rounded
 * tile lightened from the skin's accent. Badge itself draws nothing: it returns a recipe whose
 * paint function, when run, paints the tile and then calls Portrait. Portrait fits the parts to
 * its square and hands them to PaintPart in list order, so later parts cover earlier ones.
 * PaintPart finds each part's art by name in the SpriteArt catalogue.
 */
#include "app/art/SkinIconArt.h"

#include <algorithm>
#include <cmath>

#include <optional>
#include <vector>

#include "app/art/CairoShapes.h"
#include "app/art/FigureArt.h"
#include "app/art/FigureLayout.h"

namespace App {

namespace {

using Shapes = CairoShapes;

// How much lighter than the skin's accent its tile is.
constexpr double TILE_LIGHTENING = 0.7;

// Packs the colour as 0xRRGGBB and drops its alpha. Clamping first keeps an out-of-range channel
// from spilling into its neighbour; 0.5 becomes 127.5, rounded to 0x80.
std::uint32_t Rgb(engine::Color c) {
  auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The figure's torso and head as the badge shows them: the world window from PORTRAIT_BOTTOM to
// PORTRAIT_BOTTOM + PORTRAIT_HEIGHT units, centred across.
constexpr double PORTRAIT_BOTTOM = -0.32;
// Together with PORTRAIT_BOTTOM this shows world heights -0.32 to 0.98.
constexpr double PORTRAIT_HEIGHT = 1.3;
constexpr double DEGREES = M_PI / 180;

// One part of the figure painted as the atlas paints it, then tinted as the figure drawer tints
// it (its colour multiplied into its art).
void PaintPart(cairo_t* cr, const FigureLayout::Part& part, double scale, double originX,
               double originY) {
  // A part without catalogued art is skipped, and before cairo_save, so that saves and restores
  // stay paired.
  std::optional<SpriteRecipe> recipe = SpriteArt::Find(part.sprite);
  if (!recipe || !recipe->paint) return;
  cairo_save(cr);
  // World heights grow upwards and Cairo's downwards, hence the minus here and on the angle below.
  cairo_translate(cr, originX + part.centre.x * scale, originY - part.centre.y * scale);
  cairo_rotate(cr, -part.angle * DEGREES);
  cairo_scale(cr, part.size.x * scale / recipe->width, part.size.y * scale / recipe->height);
  // The painter draws from its top-left corner, so this puts the art's middle on the part's
  // centre, the point it turns about.
  cairo_translate(cr, -recipe->width / 2.0, -recipe->height / 2.0);
  // The art goes into a group of its own so that the tint multiplies only this part and not what
  // is already on the canvas.
  cairo_push_group(cr);
  recipe->paint(cr, recipe->width, recipe->height);
  cairo_pattern_t* art = cairo_pop_group(cr);
  cairo_push_group(cr);
  cairo_set_source(cr, art);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, part.colour.r, part.colour.g, part.colour.b);
  // Masking with the art itself confines the tint to its shape. White takes the part's colour in
  // full, while a dark rim stays dark.
  cairo_mask(cr, art);
  cairo_pattern_t* tinted = cairo_pop_group(cr);
  cairo_set_source(cr, tinted);
  cairo_paint_with_alpha(cr, part.colour.a);
  cairo_pattern_destroy(tinted);
  cairo_pattern_destroy(art);
  cairo_restore(cr);
}

}  // namespace

void SkinIconArt::Portrait(cairo_t* cr, const FigurePalette& palette, double x, double y,
                           double size) {
  std::vector<FigureLayout::Part> parts;
  FigureLayout::Upper(palette, 1, 0, FigureArt::FACE_NORMAL, parts);
  // For a side of 148 this is about 114 pixels a unit. The origin below is the row of world height
  // 0, placed so that PORTRAIT_BOTTOM falls on the square's lower edge.
  double scale = size / PORTRAIT_HEIGHT;
  double originY = y + size + PORTRAIT_BOTTOM * scale;
  for (const FigureLayout::Part& part : parts) PaintPart(cr, part, scale, x + size / 2, originY);
}

namespace {

std::uint32_t TileOf(const FigurePalette& palette) {
  return Shapes::Mix(Rgb(palette.accent), 0xFFFFFF, TILE_LIGHTENING);
}

}  // namespace

SpriteRecipe SkinIconArt::Badge(const FigurePalette& palette, bool chosen) {
  std::uint32_t tile = TileOf(palette);
  SpriteRecipe recipe{180, 180, {}, 0.5, 0.5, {}};
  // Everything is captured by value because the painter runs after Badge has returned.
  recipe.paint = [palette, tile, chosen](cairo_t* cr, double s, double) {
    Shapes::SoftShadow(cr, 10, 10, s - 20, s - 22, 30, 8);
    Shapes::RoundedRect(cr, 8, 6, s - 16, s - 18, 30);
    Shapes::SetColour(cr, chosen ? 0xFFB400 : 0xFFFFFF);
    cairo_fill(cr);
    // The frame starts at 8, so it shows 12 pixels wide at the sides when chosen and 8 otherwise.
    double inset = chosen ? 20 : 16;
    Shapes::RoundedRect(cr, inset, inset - 2, s - inset * 2, s - inset * 2 - 4, 22);
    Shapes::VerticalGradient(cr, inset, s - inset, Shapes::Mix(tile, 0xFFFFFF, 0.4), tile);
    cairo_fill(cr);
    cairo_save(cr);
    // The portrait is a square 4 pixels taller than the tile, so the clip cuts its lowest rows and
    // whatever else reaches past the tile.
    cairo_rectangle(cr, inset, inset - 2, s - inset * 2, s - inset * 2 - 4);
    cairo_clip(cr);
    Portrait(cr, palette, inset, inset - 2, s - inset * 2);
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
