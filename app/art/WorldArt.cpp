/*
 * Provides the sprites placed in levels and registers them by name. Each painter is a free
 * function that takes a cairo context and a size and draws back to front, mostly in fractions of
 * that size. Make and Tiled wrap a painter in a recipe, Tiled also marking it as repeating, and
 * Register stores the results. Painting itself happens only when a recipe's paint function is
 * called.
 */
#include "app/art/WorldArt.h"

#include <cmath>
#include <cstdint>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

SpriteRecipe Make(int width, int height, SliceBorders borders,
                  std::function<void(cairo_t*, double, double)> paint) {
  return SpriteRecipe{width, height, borders, 0.5, 0.5, std::move(paint)};
}

// The face is inset 5 from the top but ends 11 above the bottom, so the dark base shows as a
// thicker lip below. In a 100-pixel sprite the face's lower corners begin 11 + 14 = 25 from the
// bottom, just inside the 26-pixel borders.
void Wall(cairo_t* cr, double w, double h) {
  Shapes::RoundedRect(cr, 1, 1, w - 2, h - 2, 18);
  Shapes::SetColour(cr, 0x5B3A8C);
  cairo_fill(cr);
  Shapes::RoundedRect(cr, 6, 5, w - 12, h - 16, 14);
  Shapes::VerticalGradient(cr, 5, h - 11, 0xA58BE8, 0x7A5CC9);
  cairo_fill(cr);
  Shapes::RoundedRect(cr, 12, 9, w - 24, (h - 16) * 0.3, 8);
  Shapes::SetColour(cr, 0xFFFFFF, 0.3);
  cairo_fill(cr);
}

void TargetMarker(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  double cy = h / 2;
  Shapes::Circle(cr, cx, cy, w * 0.46);
  Shapes::SetColour(cr, 0xFFFFFF, 0.35);
  cairo_fill(cr);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // 18 on and 14 off, but the round caps add 4.5 at each end, so about 27 is seen and 5 left open.
  // At 128 pixels the ring's length of 321.7 holds almost exactly ten periods of 32, which hides
  // the seam.
  double dashes[] = {18, 14};
  cairo_set_dash(cr, dashes, 2, 0);
  Shapes::Circle(cr, cx, cy, w * 0.4);
  Shapes::SetColour(cr, 0xFFFFFF, 0.95);
  cairo_stroke(cr);
  // Dashes are context state and would carry over to later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
  Shapes::Circle(cr, cx, cy, w * 0.16);
  Shapes::SetColour(cr, 0xFFFFFF, 0.9);
  cairo_fill(cr);
}

// The rails go first so that the pickets cover them. At width 200 each picket takes a step of 50:
// 10 of space, 30 of wood, 10 of space. The half gaps at both ends let fences set side by side
// keep the same spacing.
void Fence(cairo_t* cr, double w, double h) {
  for (double y : {h * 0.36, h * 0.66}) {
    Shapes::RoundedRect(cr, 2, y, w - 4, h * 0.13, 6);
    Shapes::FillAndOutline(cr, 0xD9A05B, 0x7A4A1C, 5);
  }
  const int pickets = 4;
  double step = w / pickets;
  for (int i = 0; i < pickets; ++i) {
    double x = step * i + step * 0.2;
    double pw = step * 0.6;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, h * 0.22);
    cairo_line_to(cr, x + pw / 2, h * 0.06);
    cairo_line_to(cr, x + pw, h * 0.22);
    cairo_line_to(cr, x + pw, h * 0.94);
    cairo_line_to(cr, x, h * 0.94);
    cairo_close_path(cr);
    Shapes::FillAndOutline(cr, 0xF2C27E, 0x7A4A1C, 5);
  }
}

void Banana(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.2, h * 0.24);
  cairo_curve_to(cr, w * 0.1, h * 0.66, w * 0.5, h * 0.94, w * 0.9, h * 0.66);
  cairo_curve_to(cr, w * 0.56, h * 0.74, w * 0.32, h * 0.56, w * 0.3, h * 0.2);
  cairo_close_path(cr);
  // Stroked before the fill, which then covers the inner half of the line and leaves 4 of its 8
  // pixels as the rim.
  Shapes::SetColour(cr, 0x8A5A00);
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Shapes::VerticalGradient(cr, h * 0.2, h * 0.9, 0xFFF27A, 0xFFC81E);
  cairo_fill(cr);
  Shapes::RoundedRect(cr, w * 0.18, h * 0.12, w * 0.12, h * 0.14, 4);
  Shapes::SetColour(cr, 0x6B4A12);
  cairo_fill(cr);
}

void Hole(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  // Both ellipses and the gradient are set up in this squashed space, centred on the sprite, so
  // they flatten alike. At 120 pixels the rim's radius of 56.4 becomes about 40.6 vertically.
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1, 0.72);
  Shapes::Circle(cr, 0, 0, w * 0.47);
  Shapes::SetColour(cr, 0x6E4A2A);
  cairo_fill(cr);
  Shapes::Circle(cr, 0, w * 0.03, w * 0.4);
  cairo_pattern_t* depth = cairo_pattern_create_radial(0, w * 0.08, 0, 0, w * 0.03, w * 0.4);
  cairo_pattern_add_color_stop_rgb(depth, 0, 0.02, 0.01, 0.03);
  cairo_pattern_add_color_stop_rgb(depth, 1, 0.2, 0.12, 0.08);
  cairo_set_source(cr, depth);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source; this drops the one from creation, or
  // the pattern would leak.
  cairo_pattern_destroy(depth);
  cairo_restore(cr);
}

void Rock(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.12, h * 0.78);
  cairo_curve_to(cr, w * 0.02, h * 0.5, w * 0.2, h * 0.2, w * 0.44, h * 0.16);
  cairo_curve_to(cr, w * 0.7, h * 0.08, w * 0.96, h * 0.36, w * 0.9, h * 0.74);
  cairo_curve_to(cr, w * 0.86, h * 0.92, w * 0.2, h * 0.94, w * 0.12, h * 0.78);
  cairo_close_path(cr);
  Shapes::SetColour(cr, 0x4A4F5C);
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  Shapes::VerticalGradient(cr, h * 0.1, h * 0.9, 0xB7BECB, 0x7C8596);
  cairo_fill(cr);
  Shapes::Circle(cr, w * 0.4, h * 0.34, w * 0.1);
  Shapes::SetColour(cr, 0xFFFFFF, 0.35);
  cairo_fill(cr);
}

void Teleport(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  double cy = h / 2;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.48);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.95, 0.85, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, 0.62, 0.32, 0.98, 0.95);
  // Zero alpha at the circle's own radius lets the glow fade out with no visible edge.
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.36, 0.12, 0.75, 0);
  Shapes::Circle(cr, cx, cy, w * 0.48);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Shapes::SetColour(cr, 0xFFFFFF, 0.85);
  // Three spiral arms, a third of a turn apart. Each is a line through 25 points: as t goes from 0
  // to 1 the angle turns 2.4 radians and the radius grows from 0.08w to 0.38w, which is 9.6 to
  // 45.6 at 120 pixels.
  for (int arm = 0; arm < 3; ++arm) {
    double base = arm * 2 * M_PI / 3;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 24; ++i) {
      double t = i / 24.0;
      double angle = base + t * 2.4;
      double r = w * (0.08 + 0.3 * t);
      cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_stroke(cr);
  }
}

void Monster(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.1, h * 0.88);
  cairo_curve_to(cr, w * 0.02, h * 0.4, w * 0.24, h * 0.08, w * 0.5, h * 0.08);
  cairo_curve_to(cr, w * 0.76, h * 0.08, w * 0.98, h * 0.4, w * 0.9, h * 0.88);
  // Goes from right to left because the outline arrives at 0.9w. Five teeth of 0.16w cover the
  // 0.8w hem, and the last step, i = 0, ends at 0.1w, the starting point. Counting upwards would
  // make the outline cross itself.
  for (int i = 4; i >= 0; --i) {
    double x = w * (0.1 + 0.16 * i);
    cairo_line_to(cr, x + w * 0.08, h * 0.8);
    cairo_line_to(cr, x, h * 0.88);
  }
  cairo_close_path(cr);
  Shapes::SetColour(cr, 0x2E5E1A);
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Shapes::VerticalGradient(cr, h * 0.08, h * 0.9, 0x9BE35A, 0x4FA82E);
  cairo_fill(cr);
  for (double x : {0.36, 0.64}) {
    Shapes::Circle(cr, w * x, h * 0.38, w * 0.12);
    Shapes::FillAndOutline(cr, 0xFFFFFF, 0x2E5E1A, 4);
    Shapes::Circle(cr, w * x + 3, h * 0.4, w * 0.05);
    Shapes::SetColour(cr, 0x1A1A2A);
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.3, h * 0.58);
  cairo_curve_to(cr, w * 0.4, h * 0.72, w * 0.6, h * 0.72, w * 0.7, h * 0.58);
  cairo_close_path(cr);
  Shapes::SetColour(cr, 0x6B1E2A);
  cairo_fill(cr);
  for (double x : {0.38, 0.56}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, w * x, h * 0.59);
    cairo_line_to(cr, w * (x + 0.06), h * 0.59);
    cairo_line_to(cr, w * (x + 0.03), h * 0.66);
    cairo_close_path(cr);
    Shapes::SetColour(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
}

void DarkItem(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  double cy = h / 2;
  Shapes::Star(cr, cx, cy, w * 0.46, w * 0.3, 8);
  Shapes::SetColour(cr, 0x1C1030);
  cairo_fill(cr);
  // Radius 0.28w stays inside the star's inner radius of 0.3w, so a dark rim remains all round.
  Shapes::Circle(cr, cx, cy, w * 0.28);
  cairo_pattern_t* core = cairo_pattern_create_radial(cx - 6, cy - 6, 2, cx, cy, w * 0.28);
  cairo_pattern_add_color_stop_rgb(core, 0, 0.75, 0.45, 1);
  cairo_pattern_add_color_stop_rgb(core, 1, 0.25, 0.08, 0.45);
  cairo_set_source(cr, core);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
  for (double x : {0.42, 0.58}) {
    Shapes::Circle(cr, w * x, h * 0.48, w * 0.04);
    Shapes::SetColour(cr, 0xFFE45C);
    cairo_fill(cr);
  }
}

// A fixed sequence of fractions in [0, 1), so scattered details land in the same places every run.
class Scatter {
 public:
  // The unsigned product wraps at 32 bits by definition, which keeps the sequence the same on
  // every platform. The shift drops the low bits, the least random ones in such a generator, and
  // leaves 24; divided by 2^24 the largest result is 16777215 / 16777216, just under 1.
  double Next() {
    _seed = _seed * 1664525u + 1013904223u;
    return static_cast<double>(_seed >> 8) / 16777216.0;
  }

 private:
  // Part of the picture: another start value, or a call to Next added or removed in a painter,
  // moves the details drawn after it.
  std::uint32_t _seed = 12345;
};

// A meadow to tint: a white field with soft lighter and darker patches and little grass tufts.
void Ground(cairo_t* cr, double w, double h) {
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_paint(cr);
  Scatter scatter;
  for (int i = 0; i < 26; ++i) {
    double x = scatter.Next() * w;
    double y = scatter.Next() * h;
    double r = 60 + scatter.Next() * 120;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.6);
    Shapes::Circle(cr, 0, 0, r);
    cairo_restore(cr);
    Shapes::SetColour(cr, i % 2 == 0 ? 0xF4F4F4 : 0xFFFFFF, 0.9);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5);
  for (int i = 0; i < 60; ++i) {
    double x = scatter.Next() * w;
    double y = scatter.Next() * h;
    Shapes::SetColour(cr, 0xDEDEDE);
    // Three blades per tuft, leaning outwards: feet 6 apart, tips 11 apart, the middle one 20 high
    // against 14. They are gathered into one path and stroked once.
    for (int blade = -1; blade <= 1; ++blade) {
      cairo_move_to(cr, x + blade * 6, y);
      cairo_line_to(cr, x + blade * 11, y - 14 - (blade == 0 ? 6 : 0));
    }
    cairo_stroke(cr);
  }
}

// One tile of the maze's stone wall: two courses of bricks in running bond, each half of every
// joint on the tile's edge so that tiles meet in whole joints. The bricks stay light against
// their dark mortar, so a wall keeps its outline even where the darkness leaves it dim.
void MazeWall(cairo_t* cr, double w, double h) {
  Shapes::SetColour(cr, 0x2A2044);
  cairo_paint(cr);
  const double joint = 2;
  const double course = h / 2;
  const double brick = w / 2;
  const std::uint32_t shades[] = {0x9C8AD2, 0x8F7DC6, 0xA593D8, 0x8A78BE};
  // x and y are the corner of the brick's cell, mortar included. In an 80 by 40 tile a cell is 40
  // by 20 and the brick in it 36 by 16, so neighbours stand 4 apart, 2 from each.
  auto lay = [&](double x, double y, std::uint32_t shade) {
    Shapes::RoundedRect(cr, x + joint, y + joint, brick - 2 * joint, course - 2 * joint, 3);
    Shapes::VerticalGradient(cr, y, y + course, shade, Shapes::Mix(shade, 0x2A2044, 0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, x + joint + 2, y + joint, brick - 2 * joint - 4, 2);
    Shapes::SetColour(cr, 0xFFFFFF, 0.25);
    cairo_fill(cr);
  };
  lay(0, 0, shades[0]);
  lay(brick, 0, shades[1]);
  // Shifted by half a brick, so at width 80 its cell spans 20 to 60 and leaves half a brick open
  // at each side edge.
  lay(brick / 2, course, shades[2]);
  // The brick across the tile's side edge, laid on both sides so each half is the same brick.
  for (double x : {-brick / 2, w - brick / 2}) lay(x, course, shades[3]);
}

// One tile of the maze's floor, to tint: four flagstones of slightly different whites parted by
// faint joints and a few specks, quiet enough that walls and figures stand out on it.
void MazeFloor(cairo_t* cr, double w, double h) {
  Shapes::SetColour(cr, 0xC4C4C4);
  cairo_paint(cr);
  const double joint = 2;
  struct Stone {
    double x0, y0, x1, y1;
    std::uint32_t shade;
  };
  // Corners as fractions of the tile; together the stones cover it without overlap. At 100 pixels
  // the first is drawn from 2 to 56 across and 2 to 44 down. The upright joints, at 0.58 and 0.36,
  // are staggered between the rows.
  const Stone stones[] = {{0, 0, 0.58, 0.46, 0xF4F4F4},
                          {0.58, 0, 1, 0.46, 0xE9E9E9},
                          {0, 0.46, 0.36, 1, 0xEDEDED},
                          {0.36, 0.46, 1, 1, 0xFAFAFA}};
  for (const Stone& stone : stones) {
    Shapes::RoundedRect(cr, stone.x0 * w + joint, stone.y0 * h + joint,
                        (stone.x1 - stone.x0) * w - 2 * joint,
                        (stone.y1 - stone.y0) * h - 2 * joint, 4);
    Shapes::SetColour(cr, stone.shade);
    cairo_fill(cr);
  }
  Scatter scatter;
  for (int i = 0; i < 14; ++i) {
    double x = joint + scatter.Next() * (w - 2 * joint);
    double y = joint + scatter.Next() * (h - 2 * joint);
    Shapes::Circle(cr, x, y, 1 + scatter.Next() * 1.5);
    Shapes::SetColour(cr, 0xD6D6D6);
    cairo_fill(cr);
  }
}

SpriteRecipe Tiled(int width, int height, std::function<void(cairo_t*, double, double)> paint) {
  SpriteRecipe recipe = Make(width, height, {}, std::move(paint));
  recipe.tiled = true;
  return recipe;
}

}  // namespace

void WorldArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  catalogue["ground"] = Make(1200, 2400, {}, Ground);
  catalogue["wall"] = Make(100, 100, {26, 26, 26, 26}, Wall);
  // Sized so that a maze wall's thickness holds one tile: two courses of bricks.
  catalogue["maze_wall"] = Tiled(80, 40, MazeWall);
  catalogue["maze_floor"] = Tiled(100, 100, MazeFloor);
  catalogue["target_marker"] = Make(128, 128, {}, TargetMarker);
  catalogue["fence"] = Make(200, 100, {}, Fence);
  catalogue["banana"] = Make(100, 100, {}, Banana);
  catalogue["hole"] = Make(120, 120, {}, Hole);
  catalogue["rock"] = Make(110, 100, {}, Rock);
  SpriteRecipe teleport = Make(120, 120, {}, Teleport);
  // Set before the assignment below, which stores a copy.
  teleport.glows = true;
  catalogue["teleport"] = teleport;
  catalogue["monster"] = Make(128, 128, {}, Monster);
  catalogue["dark_item"] = Make(100, 100, {}, DarkItem);
}

}  // namespace App
