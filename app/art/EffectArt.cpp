/*
 * Paints small white effect sprites and the two toggle parts, and enters them in the sprite
 * catalogue. Register stores each painter with its size under a name; a painter then gets a
 * context with that width and height. Shading comes from alpha, pale greys or faint black, which
 * leaves the hue to the tint.
 */
#include "app/art/EffectArt.h"

#include <cmath>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

void Dot(cairo_t* cr, double w, double h) {
  cairo_pattern_t* soft = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(soft, 0, 1, 1, 1, 1);
  // Nearly solid to 55% of the radius, then fading: 17.6 of 32 pixels in a 64-pixel sprite.
  cairo_pattern_add_color_stop_rgba(soft, 0.55, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(soft, 1, 1, 1, 1, 0);
  cairo_set_source(cr, soft);
  // Paints the whole surface; past the outer circle the gradient keeps its last stop, so the
  // corners stay clear.
  cairo_paint(cr);
  cairo_pattern_destroy(soft);
}

void StarShape(cairo_t* cr, double w, double h) {
  // A five-pointed star reaches further up than down from its centre (30 against 24 pixels at w =
  // 64), so it sits 2 pixels lower to look centred.
  Shapes::Star(cr, w / 2, h / 2 + 2, w * 0.47, w * 0.22, 5);
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_fill(cr);
}

void Spark(cairo_t* cr, double w, double h) {
  // Clear at the left end and full at the right, so the bright head of the streak points along +x.
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(along, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.6, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(along, 1, 1, 1, 1, 1);
  Shapes::RoundedRect(cr, 1, h * 0.42, w - 2, h * 0.16, h * 0.08);
  cairo_set_source(cr, along);
  cairo_fill(cr);
  cairo_pattern_destroy(along);
}

// A lumpy cloud, shaded so a tint reads as smoke or dust.
void Puff(cairo_t* cr, double w, double h) {
  const double lumps[][3] = {
      {0.5, 0.56, 0.3}, {0.3, 0.6, 0.2}, {0.7, 0.6, 0.2}, {0.42, 0.38, 0.22}, {0.62, 0.4, 0.2}};
  // All five circles form one path, so a single fill merges them without seams and the gradient
  // spans the whole cloud.
  for (const auto& lump : lumps) Shapes::Circle(cr, w * lump[0], h * lump[1], w * lump[2]);
  Shapes::VerticalGradient(cr, h * 0.15, h * 0.85, 0xFFFFFF, 0xC8C8C8);
  cairo_fill(cr);
}

// A round glare with eight rays.
void Flash(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  double cy = h / 2;
  Shapes::Star(cr, cx, cy, w * 0.5, w * 0.12, 8);
  Shapes::SetColour(cr, 0xFFFFFF, 0.85);
  cairo_fill(cr);
  // The glare goes over the middle of the rays and fades out at 0.3 of the width, hiding where
  // they meet.
  cairo_pattern_t* glare = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.3);
  cairo_pattern_add_color_stop_rgba(glare, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glare, 0.6, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(glare, 1, 1, 1, 1, 0);
  Shapes::Circle(cr, cx, cy, w * 0.3);
  cairo_set_source(cr, glare);
  cairo_fill(cr);
  cairo_pattern_destroy(glare);
}

// Falls off smoothly from full light in the middle to none at the rim.
void LightDisc(cairo_t* cr, double w, double h) {
  cairo_pattern_t* light = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  const int stops = 8;
  for (int i = 0; i <= stops; ++i) {
    double r = static_cast<double>(i) / stops;
    // A smoothstep turned upside down: 1 at r = 0, about 0.84 at 0.25, 0.5 at 0.5 and 0 at 1.
    // Cairo blends linearly between stops, so nine of them trace the curve closely.
    double falloff = 1 - r * r * (3 - 2 * r);
    cairo_pattern_add_color_stop_rgba(light, r, 1, 1, 1, falloff);
  }
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
}

void Track(cairo_t* cr, double w, double h) {
  // The radius is half the inner height, which makes the ends half circles: 38 at a height of 80.
  Shapes::RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  Shapes::RoundedRect(cr, 6, 6, w - 12, (h - 12) * 0.45, (h - 12) * 0.22);
  Shapes::SetColour(cr, 0x000000, 0.12);
  cairo_fill(cr);
}

void Knob(cairo_t* cr, double w, double h) {
  // The shadow is 1 pixel larger than the face and 3 lower. At 80 pixels it ends at y = 77, still
  // inside the sprite.
  Shapes::Circle(cr, w / 2, h / 2 + 3, w / 2 - 6);
  Shapes::SetColour(cr, 0x000000, 0.2);
  cairo_fill(cr);
  Shapes::Circle(cr, w / 2, h / 2, w / 2 - 7);
  Shapes::VerticalGradient(cr, 0, h, 0xFFFFFF, 0xE4E8F0);
  cairo_fill(cr);
}

}  // namespace

void EffectArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  catalogue[PARTICLE_DOT] = {64, 64, {}, 0.5, 0.5, Dot};
  catalogue[PARTICLE_STAR] = {64, 64, {}, 0.5, 0.5, StarShape};
  catalogue[SPARK] = {64, 64, {}, 0.5, 0.5, Spark};
  catalogue[PUFF] = {96, 96, {}, 0.5, 0.5, Puff};
  catalogue[FLASH] = {128, 128, {}, 0.5, 0.5, Flash};
  catalogue[LIGHT_DISC] = {256, 256, {}, 0.5, 0.5, LightDisc};
  // Each 40 equals the width of a round end as Track draws it, 2 of margin plus a radius of 38, so
  // a new height needs new values here.
  catalogue[TOGGLE_TRACK] = {160, 80, {40, 0, 40, 0}, 0.5, 0.5, Track};
  catalogue[TOGGLE_KNOB] = {80, 80, {}, 0.5, 0.5, Knob};
}

}  // namespace App
