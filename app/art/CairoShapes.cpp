/*
 * Adds shapes to a cairo path, sets colours and gradients as the source, and combines both into
 * finished blocks, outlines and shadows. The plain shapes only extend the current path, so a
 * caller can gather several before one fill. The painting helpers fill and so use the path up.
 * Nothing is stored here: source, line width and line join stay set on the cairo_t after a call.
 */
#include "app/art/CairoShapes.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

// Shift 16 picks red, 8 green and 0 blue; 0x80 becomes 128 / 255, about 0.5.
double Channel(std::uint32_t rgb, int shift) {
  return static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
}

}  // namespace

void CairoShapes::SetColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), alpha);
}

void CairoShapes::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Keeps the corners from overlapping: a 100 x 20 box with radius 30 gets 10, which makes a pill.
  double r = std::min({radius, w / 2, h / 2});
  // Without a new sub-path cairo_arc would first draw a line from the current point. Between the
  // four arcs that same joining line is wanted: it forms the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void CairoShapes::Circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void CairoShapes::Heart(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  // Starts at the bottom tip and goes up the left side to the notch, then down the mirrored right
  // side. With size 100 the tip lies 47.5 below cy and the notch 21 above it.
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.15, cx - s * 1.05, cy - s * 0.95, cx, cy - s * 0.42);
  cairo_curve_to(cr, cx + s * 1.05, cy - s * 0.95, cx + s * 1.25, cy + s * 0.15, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

void CairoShapes::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The first vertex points straight up. Five points make ten vertices 36 degrees apart, outer
    // and inner in turn.
    double angle = -M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void CairoShapes::VerticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top,
                                   std::uint32_t bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(gradient, 0, Channel(top, 16), Channel(top, 8), Channel(top, 0));
  cairo_pattern_add_color_stop_rgb(gradient, 1, Channel(bottom, 16), Channel(bottom, 8),
                                   Channel(bottom, 0));
  cairo_set_source(cr, gradient);
  // The context holds its own reference to the pattern, so only ours is dropped.
  cairo_pattern_destroy(gradient);
}

void CairoShapes::GlossyBlock(cairo_t* cr, double x, double y, double w, double h, double radius,
                              std::uint32_t top, std::uint32_t bottom, std::uint32_t rim) {
  // Rim and face are the same size, with the rim `lip` lower. At h = 100 the lip is 9 and both are
  // 91 high.
  double lip = std::max(4.0, h * 0.09);
  RoundedRect(cr, x, y + lip, w, h - lip, radius);
  SetColour(cr, rim);
  cairo_fill(cr);

  RoundedRect(cr, x, y, w, h - lip, radius);
  VerticalGradient(cr, y, y + h - lip, top, bottom);
  cairo_fill(cr);

  double inset = std::max(3.0, h * 0.06);
  RoundedRect(cr, x + inset * 1.6, y + inset, w - inset * 3.2, (h - lip) * 0.42,
              std::max(1.0, radius - inset));
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y + inset, 0, y + (h - lip) * 0.5);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.08);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);

  // A stroke lies half on each side of its path, so moving the path in by half a line keeps the
  // outline within the face.
  double line = std::max(2.0, h * 0.025);
  RoundedRect(cr, x + line / 2, y + line / 2, w - line, h - lip - line, radius);
  SetColour(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void CairoShapes::FillAndOutline(cairo_t* cr, std::uint32_t fill, std::uint32_t outline,
                                 double outlineWidth) {
  // The outline goes first and the fill then covers its inner half, so a width of 6 shows as 3.
  SetColour(cr, outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_fill(cr);
}

void CairoShapes::SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius,
                             double spread) {
  const int rings = 6;
  // The fills overlap, so the shade builds up inwards: 0.05 alpha at the outermost ring, about
  // 0.26 where all six lie on each other.
  for (int i = rings; i >= 1; --i) {
    double grow = spread * i / rings;
    RoundedRect(cr, x - grow / 2, y - grow / 2 + spread * 0.4, w + grow, h + grow,
                radius + grow / 2);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.2, 0.05);
    cairo_fill(cr);
  }
}

std::uint32_t CairoShapes::Mix(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double ca = (a >> shift) & 0xFF;
    double cb = (b >> shift) & 0xFF;
    // Each channel is blended by itself, since blending the whole number would carry between
    // channels. 0x00 and 0xFF at t = 0.5 give 127.5, rounded to 128.
    auto c = static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t));
    out |= std::min<std::uint32_t>(c, 255) << shift;
  }
  return out;
}

}  // namespace App
