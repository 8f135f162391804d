#pragma once

#include <cairo.h>

#include <cstdint>

namespace App {

// Path and paint helpers shared by the sprite painters. Colours are 0xRRGGBB; every painter works
// in the sprite's own pixel space (origin top-left, y down).
class CairoShapes {
 public:
  static void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1);
  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
  static void Circle(cairo_t* cr, double cx, double cy, double radius);
  static void Heart(cairo_t* cr, double cx, double cy, double size);
  static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
  // A vertical two-colour gradient from `top` at y0 to `bottom` at y1, set as the source.
  static void VerticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top,
                               std::uint32_t bottom);
  // The glossy casual-game block: a darker rim below, the gradient face, a soft white sheen on the
  // upper half and a thin light outline.
  static void GlossyBlock(cairo_t* cr, double x, double y, double w, double h, double radius,
                          std::uint32_t top, std::uint32_t bottom, std::uint32_t rim);
  // Fills the current path with `fill` and strokes it with `outline` (preserving nothing).
  static void FillAndOutline(cairo_t* cr, std::uint32_t fill, std::uint32_t outline,
                             double outlineWidth);
  // A soft drop shadow under a rounded rectangle, drawn as stacked translucent rings.
  static void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius,
                         double spread);
  static std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t);
};

}  // namespace App
