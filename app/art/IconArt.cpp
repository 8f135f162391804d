/*
 * Paints the button icons and the pointing hand with cairo and puts their recipes in a catalogue
 * by name. A plain icon is a function that only adds closed shapes to the current path; Icon wraps
 * it in a recipe, and Glyph later calls it twice, for a shadow and then the outlined face. The
 * maze and the hand have painters of their own. Coordinates are fractions of the sprite's size
 * with y running down, while line widths are in pixels.
 */
#include "app/art/IconArt.h"

#include <cmath>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

constexpr std::uint32_t GLYPH = 0xFFFFFF;
constexpr std::uint32_t RIM = 0x2E3A5C;
constexpr double RIM_WIDTH = 12;

// Draws the path built by `shape` twice: a thick dark rim, then the white face.
template <class Shape>
void Glyph(cairo_t* cr, Shape shape) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_save(cr);
  // The first pass is a see-through shadow 4 pixels lower. Its fill uses up the path, which
  // cairo_restore does not bring back, so the shape is built again below.
  cairo_translate(cr, 0, 4);
  shape(cr);
  Shapes::SetColour(cr, RIM, 0.35);
  cairo_set_line_width(cr, RIM_WIDTH);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  shape(cr);
  Shapes::FillAndOutline(cr, GLYPH, RIM, RIM_WIDTH);
}

SpriteRecipe Icon(std::function<void(cairo_t*, double)> shape) {
  SpriteRecipe recipe{128, 128, {}, 0.5, 0.5, {}};
  // The shape is held by value because the painter outlives this call. Only the width is passed
  // on, so an icon has to be square.
  recipe.paint = [shape](cairo_t* cr, double w, double) {
    Glyph(cr, [&](cairo_t* c) { shape(c, w); });
  };
  return recipe;
}

void HomeShape(cairo_t* cr, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, s * 0.5, s * 0.14);
  cairo_line_to(cr, s * 0.88, s * 0.5);
  cairo_line_to(cr, s * 0.76, s * 0.5);
  cairo_line_to(cr, s * 0.76, s * 0.86);
  cairo_line_to(cr, s * 0.58, s * 0.86);
  // The door is a notch in the outline, not a hole, so the rim follows it.
  cairo_line_to(cr, s * 0.58, s * 0.64);
  cairo_line_to(cr, s * 0.42, s * 0.64);
  cairo_line_to(cr, s * 0.42, s * 0.86);
  cairo_line_to(cr, s * 0.24, s * 0.86);
  cairo_line_to(cr, s * 0.24, s * 0.5);
  cairo_line_to(cr, s * 0.12, s * 0.5);
  cairo_close_path(cr);
}

void ReplayShape(cairo_t* cr, double s) {
  double cx = s * 0.5;
  double cy = s * 0.54;
  double outer = s * 0.36;
  double inner = s * 0.2;
  // Angles grow clockwise here: from -63 to 225 degrees the ring covers 288, leaving its gap at
  // the top.
  double start = -M_PI * 0.35;
  double end = M_PI * 1.25;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, outer, start, end);
  cairo_arc_negative(cr, cx, cy, inner, end, start);
  cairo_close_path(cr);
  double tipAngle = start;
  double mid = (outer + inner) / 2;
  double ax = cx + mid * std::cos(tipAngle);
  double ay = cy + mid * std::sin(tipAngle);
  cairo_new_sub_path(cr);
  // The arrowhead sits round the ring's start, at about (0.63, 0.29) of s. It winds the same way
  // as the ring, so their overlap stays filled.
  cairo_move_to(cr, ax - s * 0.2, ay - s * 0.06);
  cairo_line_to(cr, ax + s * 0.12, ay - s * 0.14);
  cairo_line_to(cr, ax + s * 0.02, ay + s * 0.18);
  cairo_close_path(cr);
}

void HintShape(cairo_t* cr, double s) {
  cairo_new_sub_path(cr);
  // Runs clockwise over the top from 140 to 400 degrees, leaving the bulb open below for the neck.
  cairo_arc(cr, s * 0.5, s * 0.42, s * 0.28, M_PI * 0.78, M_PI * 2.22);
  cairo_line_to(cr, s * 0.62, s * 0.74);
  cairo_line_to(cr, s * 0.38, s * 0.74);
  cairo_close_path(cr);
  // The base starts 0.04 below the neck, about 5 pixels at 128, a gap that the 12 pixel rim
  // covers.
  Shapes::RoundedRect(cr, s * 0.36, s * 0.78, s * 0.28, s * 0.12, s * 0.05);
}

void SkipShape(cairo_t* cr, double s) {
  for (double x : {0.14, 0.44}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, s * x, s * 0.24);
    cairo_line_to(cr, s * (x + 0.3), s * 0.5);
    cairo_line_to(cr, s * x, s * 0.76);
    cairo_close_path(cr);
  }
  Shapes::RoundedRect(cr, s * 0.76, s * 0.24, s * 0.1, s * 0.52, s * 0.03);
}

void VideoShape(cairo_t* cr, double s) {
  Shapes::RoundedRect(cr, s * 0.1, s * 0.28, s * 0.56, s * 0.46, s * 0.1);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, s * 0.68, s * 0.44);
  cairo_line_to(cr, s * 0.9, s * 0.3);
  cairo_line_to(cr, s * 0.9, s * 0.72);
  cairo_line_to(cr, s * 0.68, s * 0.58);
  cairo_close_path(cr);
}

void SettingsShape(cairo_t* cr, double s) {
  double cx = s * 0.5;
  double cy = s * 0.5;
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    double angle = i * 2 * M_PI / (teeth * 4);
    // Four points make a tooth, 11.25 degrees apart: two at the outer radius, then two at the
    // inner one.
    double r = (i % 4 < 2) ? s * 0.4 : s * 0.3;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Runs against the outline's direction, so the winding fill rule leaves a hole here.
  cairo_arc_negative(cr, cx, cy, s * 0.13, 2 * M_PI, 0);
  cairo_close_path(cr);
}

void ShopShape(cairo_t* cr, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, s * 0.18, s * 0.36);
  cairo_line_to(cr, s * 0.82, s * 0.36);
  cairo_line_to(cr, s * 0.76, s * 0.88);
  cairo_line_to(cr, s * 0.24, s * 0.88);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, s * 0.5, s * 0.36, s * 0.2, M_PI, 2 * M_PI);
  cairo_arc_negative(cr, s * 0.5, s * 0.36, s * 0.12, 2 * M_PI, M_PI);
  cairo_close_path(cr);
}

void MazeShape(cairo_t* cr, double s) {
  Shapes::RoundedRect(cr, s * 0.12, s * 0.12, s * 0.76, s * 0.76, s * 0.1);
}

// The maze glyph needs its corridors cut out of the tile, which the generic glyph cannot do.
SpriteRecipe MazeIcon() {
  SpriteRecipe recipe{128, 128, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double s, double) {
    Glyph(cr, [s](cairo_t* c) { MazeShape(c, s); });
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Shapes::SetColour(cr, RIM);
    cairo_set_line_width(cr, 9);
    const double lines[][4] = {{0.26, 0.26, 0.74, 0.26}, {0.74, 0.26, 0.74, 0.6},
                               {0.26, 0.26, 0.26, 0.74}, {0.26, 0.74, 0.6, 0.74},
                               {0.42, 0.42, 0.58, 0.42}, {0.42, 0.42, 0.42, 0.6}};
    // Each row is one line's start and end as fractions of s; the first runs from x = 33 to 95
    // pixels at y = 33. The one stroke after the loop draws them together.
    for (const auto& l : lines) {
      cairo_move_to(cr, s * l[0], s * l[1]);
      cairo_line_to(cr, s * l[2], s * l[3]);
    }
    cairo_stroke(cr);
    Shapes::Circle(cr, s * 0.6, s * 0.58, s * 0.06);
    Shapes::SetColour(cr, 0xFF5A7A);
    cairo_fill(cr);
  };
  return recipe;
}

// The pieces of the hand, each its own closed shape: pieces overlap, so they are outlined
// together and then filled one by one (filling them as one path would cut holes where pieces
// wind against each other).
void HandPiece(cairo_t* cr, double w, double h, int piece) {
  switch (piece) {
    case 0:
      Shapes::RoundedRect(cr, w * 0.3, h * 0.04, w * 0.17, h * 0.56, w * 0.085);
      break;
    case 1:
      Shapes::RoundedRect(cr, w * 0.45, h * 0.38, w * 0.15, h * 0.26, w * 0.075);
      break;
    case 2:
      Shapes::RoundedRect(cr, w * 0.58, h * 0.42, w * 0.15, h * 0.25, w * 0.075);
      break;
    case 3:
      Shapes::RoundedRect(cr, w * 0.7, h * 0.47, w * 0.14, h * 0.23, w * 0.07);
      break;
    // The palm, for piece 4 and for any other number, so a new piece needs its own case as well as
    // a larger HAND_PIECES.
    default:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, w * 0.3, h * 0.52);
      cairo_curve_to(cr, w * 0.18, h * 0.44, w * 0.06, h * 0.5, w * 0.12, h * 0.6);
      cairo_curve_to(cr, w * 0.2, h * 0.74, w * 0.28, h * 0.92, w * 0.46, h * 0.96);
      cairo_line_to(cr, w * 0.72, h * 0.96);
      cairo_curve_to(cr, w * 0.84, h * 0.9, w * 0.86, h * 0.76, w * 0.84, h * 0.58);
      cairo_line_to(cr, w * 0.3, h * 0.58);
      cairo_close_path(cr);
      break;
  }
}

constexpr int HAND_PIECES = 5;

// The fingertip is the hand's pivot, so a hand moved along a path touches it.
SpriteRecipe Hand() {
  // The pivot's 0.385 is the middle of the raised finger, 0.3 + 0.17 / 2, and its 0.05 lies just
  // under the tip at 0.04.
  SpriteRecipe recipe{150, 180, {}, 0.385, 0.05, {}};
  // A hint hand in the dark maze shows the way: the darkness must not swallow it.
  recipe.aboveDark = true;
  recipe.paint = [](cairo_t* cr, double w, double h) {
    for (int piece = 0; piece < HAND_PIECES; ++piece) HandPiece(cr, w, h, piece);
    Shapes::SetColour(cr, 0x7A3E1D);
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The fills cover the inner half of each stroke, so 5 of the 10 pixels remain round the
    // outside and no seams show between pieces.
    for (int piece = 0; piece < HAND_PIECES; ++piece) {
      HandPiece(cr, w, h, piece);
      // The gradient spans the whole sprite, not the piece, so the colours of neighbours meet
      // without a step.
      Shapes::VerticalGradient(cr, 0, h, 0xFFE6CF, 0xFFC79E);
      cairo_fill(cr);
    }
    Shapes::RoundedRect(cr, w * 0.34, h * 0.07, w * 0.09, h * 0.1, w * 0.04);
    Shapes::SetColour(cr, 0xFFFFFF, 0.7);
    cairo_fill(cr);
  };
  return recipe;
}

}  // namespace

void IconArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  catalogue["icon_home"] = Icon(HomeShape);
  catalogue["icon_replay"] = Icon(ReplayShape);
  catalogue["icon_hint"] = Icon(HintShape);
  catalogue["icon_skip"] = Icon(SkipShape);
  catalogue["icon_video"] = Icon(VideoShape);
  catalogue["icon_settings"] = Icon(SettingsShape);
  catalogue["icon_shop"] = Icon(ShopShape);
  catalogue["icon_maze"] = MazeIcon();
  catalogue["hand"] = Hand();
}

}  // namespace App
