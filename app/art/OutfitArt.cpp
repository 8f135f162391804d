/*
 * Paints what a figure can wear, namely hats, outfit patterns and eyewear, and puts each recipe in
 * the catalogue under its group's prefix and its own name. A painter works back to front: it
 * builds a path, fills it white with a shade and rim or paints it in a flat colour, and lets later
 * pieces cover parts of earlier ones. White areas are there to take the wearer's colour as a tint.
 * Patterns that reach the body's edge are clipped to its outline.
 */
#include "app/art/OutfitArt.h"

#include <cmath>

#include "app/art/CairoShapes.h"
#include "app/art/FigureArt.h"

namespace App {

namespace {

using Shapes = CairoShapes;
using Painter = void (*)(cairo_t*, double, double);

constexpr std::uint32_t RIM = 0x3A2A40;
constexpr std::uint32_t INNER_EAR = 0xFFB3C7;

// The fill uses up the path, so the next piece starts from an empty one.
void Shaded(cairo_t* cr, double top, double bottom) {
  FigureArt::ShadedFill(cr, top, bottom);
}

// Shapes a unit circle with a scaled matrix and restores it before returning: the path stays,
// while a later stroke keeps an even width. Neither radius may be zero, as cairo cannot invert
// such a scale. The angle is in radians, clockwise.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Its brim points the way the figure faces (right).
void Cap(cairo_t* cr, double w, double h) {
  Shapes::RoundedRect(cr, w * 0.42, h * 0.74, w * 0.54, h * 0.22, h * 0.1);
  Shaded(cr, h * 0.7, h);
  cairo_new_sub_path(cr);
  // Radii follow the width and positions the height, so the parts fit only at this sprite's 2 to 1
  // shape: at 160 x 80 the dome's top is at 73.6 - 57.6 = 16, inside the button's 3.2 to 19.2.
  cairo_arc(cr, w * 0.42, h * 0.92, w * 0.36, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Shaded(cr, 0, h);
  Shapes::Circle(cr, w * 0.42, h * 0.14, w * 0.05);
  Shaded(cr, 0, h * 0.3);
}

void Beanie(cairo_t* cr, double w, double h) {
  Shapes::Circle(cr, w / 2, h * 0.16, w * 0.12);
  Shaded(cr, 0, h * 0.3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h * 0.9, w * 0.42, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Shaded(cr, h * 0.2, h);
  Shapes::RoundedRect(cr, w * 0.05, h * 0.7, w * 0.9, h * 0.26, h * 0.1);
  Shaded(cr, h * 0.7, h * 1.1);
}

void Crown(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.08, h * 0.94);
  cairo_line_to(cr, w * 0.06, h * 0.14);
  cairo_line_to(cr, w * 0.3, h * 0.5);
  cairo_line_to(cr, w * 0.5, h * 0.06);
  cairo_line_to(cr, w * 0.7, h * 0.5);
  cairo_line_to(cr, w * 0.94, h * 0.14);
  cairo_line_to(cr, w * 0.92, h * 0.94);
  cairo_close_path(cr);
  Shaded(cr, 0, h);
  for (double x : {0.3, 0.5, 0.7}) {
    Shapes::Circle(cr, w * x, h * 0.76, w * 0.055);
    Shapes::SetColour(cr, RIM);
    cairo_fill(cr);
  }
}

void TopHat(cairo_t* cr, double w, double h) {
  Shapes::RoundedRect(cr, w * 0.22, h * 0.06, w * 0.56, h * 0.8, w * 0.06);
  Shaded(cr, 0, h);
  // Narrower than the crown by 0.02 on each side, about 3 of 140 pixels, so the crown's rim stays
  // in view.
  cairo_rectangle(cr, w * 0.24, h * 0.6, w * 0.52, h * 0.12);
  Shapes::SetColour(cr, 0x9A9A9A);
  cairo_fill(cr);
  Ellipse(cr, w / 2, h * 0.88, w * 0.46, h * 0.08);
  Shaded(cr, h * 0.8, h);
}

// A band over the top of the head and a cup over each ear.
void Headphones(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  // Just short of a half circle; its ends lie near x = 0.1 and 0.9, the middles of the cups drawn
  // over them.
  cairo_arc(cr, w / 2, h * 0.62, w * 0.4, M_PI * 1.02, M_PI * 1.98);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Shapes::SetColour(cr, RIM);
  cairo_set_line_width(cr, w * 0.09);
  // The same path is stroked twice, 18 pixels dark and then 10 light at a width of 200, which
  // leaves a 4 pixel rim on both sides.
  cairo_stroke_preserve(cr);
  Shapes::SetColour(cr, 0xF2F2F2);
  cairo_set_line_width(cr, w * 0.05);
  cairo_stroke(cr);
  for (double x : {0.02, 0.82}) {
    Shapes::RoundedRect(cr, w * x, h * 0.5, w * 0.16, h * 0.36, w * 0.07);
    Shaded(cr, h * 0.5, h * 0.9);
  }
}

void Propeller(cairo_t* cr, double w, double h) {
  // The stalk reaches down to 0.5 of the height, below the dome's top at about 0.43, so no gap
  // shows.
  cairo_move_to(cr, w / 2, h * 0.5);
  cairo_line_to(cr, w / 2, h * 0.22);
  Shapes::SetColour(cr, RIM);
  cairo_set_line_width(cr, w * 0.05);
  cairo_stroke(cr);
  Ellipse(cr, w * 0.32, h * 0.2, w * 0.18, h * 0.07, -0.15);
  Shaded(cr, h * 0.1, h * 0.3);
  Ellipse(cr, w * 0.68, h * 0.2, w * 0.18, h * 0.07, 0.15);
  Shaded(cr, h * 0.1, h * 0.3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h * 0.94, w * 0.4, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Shaded(cr, h * 0.5, h);
  // Both seams belong to one half clear stroke, so they do not darken where they meet.
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, w * (0.5 + 0.26 * (i == 0 ? -1 : 1)), h * 0.76);
    cairo_line_to(cr, w / 2, h * 0.56);
  }
  Shapes::SetColour(cr, RIM, 0.5);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void Flower(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 5; ++i) {
    // Starts at the top, at -90 degrees, and goes on in steps of 72.
    double a = i * 2 * M_PI / 5 - M_PI / 2;
    Shapes::Circle(cr, w / 2 + std::cos(a) * w * 0.24, h / 2 + std::sin(a) * h * 0.24, w * 0.19);
    Shaded(cr, 0, h);
  }
  Shapes::Circle(cr, w / 2, h / 2, w * 0.14);
  Shapes::FillAndOutline(cr, 0xFFE14D, RIM, 5);
}

void Wizard(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.16, h * 0.86);
  cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.4, h * 0.3, w * 0.7, h * 0.04);
  cairo_curve_to(cr, w * 0.66, h * 0.3, w * 0.72, h * 0.6, w * 0.84, h * 0.86);
  cairo_close_path(cr);
  Shaded(cr, 0, h);
  Shapes::Star(cr, w * 0.5, h * 0.6, w * 0.08, w * 0.035, 5);
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  Ellipse(cr, w / 2, h * 0.88, w * 0.46, h * 0.08);
  Shaded(cr, h * 0.8, h);
}

void Bunny(cairo_t* cr, double w, double h) {
  for (int side : {-1, 1}) {
    double cx = w / 2 + side * w * 0.2;
    // A positive angle turns clockwise, so each ear leans outwards by about 10 degrees; the pink
    // part uses the same angle to stay in line.
    Ellipse(cr, cx, h * 0.48, w * 0.15, h * 0.44, side * 0.18);
    Shaded(cr, 0, h);
    Ellipse(cr, cx, h * 0.5, w * 0.07, h * 0.32, side * 0.18);
    Shapes::SetColour(cr, INNER_EAR);
    cairo_fill(cr);
  }
}

void Cowboy(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.26, h * 0.72);
  cairo_curve_to(cr, w * 0.24, h * 0.3, w * 0.3, h * 0.08, w * 0.42, h * 0.1);
  cairo_curve_to(cr, w * 0.48, h * 0.2, w * 0.52, h * 0.2, w * 0.58, h * 0.1);
  cairo_curve_to(cr, w * 0.7, h * 0.08, w * 0.76, h * 0.3, w * 0.74, h * 0.72);
  cairo_close_path(cr);
  Shaded(cr, 0, h);
  cairo_rectangle(cr, w * 0.26, h * 0.56, w * 0.48, h * 0.1);
  Shapes::SetColour(cr, RIM, 0.6);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.02, h * 0.56);
  // The two curves share both ends, so the brim tapers to points and is thickest in the middle,
  // about 0.815 to 0.875 of the height.
  cairo_curve_to(cr, w * 0.2, h * 0.9, w * 0.8, h * 0.9, w * 0.98, h * 0.56);
  cairo_curve_to(cr, w * 0.9, h * 0.98, w * 0.1, h * 0.98, w * 0.02, h * 0.56);
  cairo_close_path(cr);
  Shaded(cr, h * 0.5, h);
}

void CatEars(cairo_t* cr, double w, double h) {
  for (int side : {-1, 1}) {
    double inner = w / 2 + side * w * 0.12;
    double outer = w / 2 + side * w * 0.46;
    cairo_move_to(cr, inner, h * 0.94);
    cairo_line_to(cr, w / 2 + side * w * 0.38, h * 0.06);
    cairo_line_to(cr, outer, h * 0.94);
    cairo_close_path(cr);
    Shaded(cr, 0, h);
    cairo_move_to(cr, w / 2 + side * w * 0.2, h * 0.86);
    cairo_line_to(cr, w / 2 + side * w * 0.37, h * 0.32);
    cairo_line_to(cr, w / 2 + side * w * 0.4, h * 0.86);
    cairo_close_path(cr);
    Shapes::SetColour(cr, INNER_EAR);
    cairo_fill(cr);
  }
}

// Outfit patterns keep inside the body's outline, clear of its rim.
void InsideBody(cairo_t* cr, double w, double h) {
  // A clip can only shrink until the state is restored, so callers wrap this in cairo_save and
  // cairo_restore; otherwise later drawing would be cut too.
  FigureArt::BodyPath(cr, w, h);
  cairo_clip(cr);
}

void Stripes(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  InsideBody(cr, w, h);
  // Gives four stripes, at 0.3, 0.5, 0.7 and 0.9 of the height, as 1.1 is past the limit. They
  // span the full width and the clip trims them.
  for (double y = 0.3; y < 0.95; y += 0.2) cairo_rectangle(cr, 0, h * y, w, h * 0.09);
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  cairo_restore(cr);
}

void StarBadge(cairo_t* cr, double w, double h) {
  Shapes::Star(cr, w / 2, h * 0.52, w * 0.19, w * 0.08, 5);
  Shaded(cr, h * 0.3, h * 0.75);
}

void BowTie(cairo_t* cr, double w, double h) {
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2, h * 0.2);
    cairo_line_to(cr, w / 2 + side * w * 0.2, h * 0.08);
    cairo_line_to(cr, w / 2 + side * w * 0.2, h * 0.34);
    cairo_close_path(cr);
    Shaded(cr, 0, h * 0.4);
  }
  Shapes::Circle(cr, w / 2, h * 0.2, w * 0.05);
  Shaded(cr, 0, h * 0.4);
}

void Overalls(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  InsideBody(cr, w, h);
  // Reaches to 1.12 of the height, so its lower rounded corners fall outside the sprite and the
  // bib runs off the bottom edge.
  Shapes::RoundedRect(cr, w * 0.28, h * 0.42, w * 0.44, h * 0.7, w * 0.06);
  Shaded(cr, h * 0.4, h);
  for (double x : {0.3, 0.7}) {
    cairo_move_to(cr, w * x, h * 0.46);
    cairo_line_to(cr, w * (x < 0.5 ? 0.34 : 0.66), 0);
  }
  Shapes::SetColour(cr, RIM);
  cairo_set_line_width(cr, w * 0.1);
  // Dark first, then lighter and narrower, 14 and 8.4 pixels at a width of 140, so each strap has
  // an edge.
  cairo_stroke_preserve(cr);
  Shapes::SetColour(cr, 0xF0F0F0);
  cairo_set_line_width(cr, w * 0.06);
  cairo_stroke(cr);
  for (double x : {0.34, 0.66}) {
    Shapes::Circle(cr, w * x, h * 0.5, w * 0.035);
    Shapes::SetColour(cr, 0xFFE14D);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Open at the front: a panel on each side of the shirt.
void Vest(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  InsideBody(cr, w, h);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2 + side * w * 0.08, h * 0.04);
    cairo_line_to(cr, w / 2 + side * w * 0.14, h * 0.62);
    cairo_line_to(cr, w / 2 + side * w * 0.08, h);
    // Goes past the sprite to x = 1.1 or -0.1, so the clip, not this path, shapes the outer side.
    cairo_line_to(cr, w / 2 + side * w * 0.6, h);
    cairo_line_to(cr, w / 2 + side * w * 0.6, 0);
    cairo_close_path(cr);
    Shaded(cr, 0, h);
  }
  cairo_restore(cr);
}

// Eyewear sits on the face's eyes, at (0.34, 0.5) and (0.66, 0.5) of it.
void Glasses(cairo_t* cr, double w, double h) {
  for (double x : {0.34, 0.66}) Shapes::Circle(cr, w * x, h * 0.5, w * 0.12);
  // The bridge joins the lenses' inner edges: 0.34 + 0.12 = 0.46 and 0.66 - 0.12 = 0.54.
  cairo_move_to(cr, w * 0.46, h * 0.48);
  cairo_line_to(cr, w * 0.54, h * 0.48);
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, w * 0.035);
  cairo_stroke(cr);
}

void Sunglasses(cairo_t* cr, double w, double h) {
  for (double x : {0.2, 0.54}) {
    Shapes::RoundedRect(cr, w * x, h * 0.4, w * 0.26, h * 0.19, w * 0.07);
    Shapes::SetColour(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
  // Overlaps both lenses by 0.02 and is stroked in the white still set from the loop.
  cairo_move_to(cr, w * 0.44, h * 0.45);
  cairo_line_to(cr, w * 0.56, h * 0.45);
  cairo_set_line_width(cr, w * 0.04);
  cairo_stroke(cr);
  for (double x : {0.26, 0.6}) {
    cairo_move_to(cr, w * x, h * 0.47);
    cairo_line_to(cr, w * (x + 0.06), h * 0.44);
  }
  Shapes::SetColour(cr, 0x8A8A8A);
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke(cr);
}

}  // namespace

void OutfitArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  // Each name needs a row in FigureLayout's HATS table, or the hat is not drawn. The pixel sizes
  // keep about the shape given there: 160 x 80 for the cap against 0.8 x 0.4.
  auto hat = [&catalogue](const char* name, int w, int h, Painter paint) {
    catalogue[std::string(HAT) + name] = {w, h, {}, 0.5, 0.5, paint};
  };
  hat("cap", 160, 80, Cap);
  hat("beanie", 140, 100, Beanie);
  hat("crown", 120, 80, Crown);
  hat("tophat", 140, 140, TopHat);
  hat("headphones", 200, 175, Headphones);
  hat("propeller", 140, 110, Propeller);
  hat("flower", 100, 100, Flower);
  hat("wizard", 160, 160, Wizard);
  hat("bunny", 120, 150, Bunny);
  hat("cowboy", 200, 100, Cowboy);
  hat("cat", 140, 70, CatEars);
  // The body sprite's own size, so that a pattern lies over it exactly.
  auto outfit = [&catalogue](const char* name, Painter paint) {
    catalogue[std::string(OUTFIT) + name] = {140, 130, {}, 0.5, 0.5, paint};
  };
  outfit("stripes", Stripes);
  outfit("star", StarBadge);
  outfit("bowtie", BowTie);
  outfit("overalls", Overalls);
  outfit("vest", Vest);
  // The face sprite's own size.
  catalogue[std::string(EYES) + "glasses"] = {160, 160, {}, 0.5, 0.5, Glasses};
  catalogue[std::string(EYES) + "sunglasses"] = {160, 160, {}, 0.5, 0.5, Sunglasses};
}

}  // namespace App
