/*
 * Paints the parts of a cartoon figure with Cairo: body, head, hair, limbs, faces and a few
 * effects around it. Register files each painter in the catalogue under its sprite name, and a
 * painter then draws into a space of w by h. Positions are mostly fractions of that space, while
 * the rims and insets of the body parts are fixed pixels. Most body parts build a path and end in
 * ShadedFill, which gives them the same pale shading and dark rim; the faces are assembled from
 * Eyes, Cheeks and Mouth or draw their own features.
 */
#include "app/art/FigureArt.h"

#include <cmath>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

// RIM edges the shaded body parts; INK draws the features of the faces.
constexpr std::uint32_t RIM = 0x3A2A40;
constexpr std::uint32_t INK = 0x2A1E2E;

using Figure = FigureArt;

void ShadedFill(cairo_t* cr, double top, double bottom) {
  Figure::ShadedFill(cr, top, bottom);
}

void Body(cairo_t* cr, double w, double h) {
  Figure::BodyPath(cr, w, h);
  ShadedFill(cr, 0, h);
}

void Head(cairo_t* cr, double w, double h) {
  // The inset of 5 leaves room for the rim, which reaches 3.5 pixels outside the path: at w = 160
  // the radius is 75 and the rim ends at 78.5 of 80.
  Shapes::Circle(cr, w / 2, h / 2, w / 2 - 5);
  // The gradient runs on past the sprite, so its lower edge gets only 1 / 1.3, about 77%, of the
  // way to grey and the head stays lighter than the other parts.
  ShadedFill(cr, 0, h * 1.3);
}

void Hair(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  // With y pointing down, going from pi to 2 pi passes over the top, which makes the dome. The
  // curves below run back from right to left as the wavy fringe and end at 0.04 w, where the arc
  // began (0.5 - 0.46).
  cairo_arc(cr, w / 2, h * 0.92, w * 0.46, M_PI, 2 * M_PI);
  cairo_curve_to(cr, w * 0.9, h * 0.98, w * 0.78, h * 0.7, w * 0.6, h * 0.62);
  cairo_curve_to(cr, w * 0.5, h * 0.8, w * 0.3, h * 0.78, w * 0.2, h * 0.66);
  cairo_curve_to(cr, w * 0.12, h * 0.8, w * 0.06, h * 0.98, w * 0.04, h * 0.92);
  cairo_close_path(cr);
  ShadedFill(cr, 0, h);
}

void Bun(cairo_t* cr, double w, double h) {
  Shapes::Circle(cr, w / 2, h / 2, w / 2 - 5);
  ShadedFill(cr, 0, h);
}

void Bow(cairo_t* cr, double w, double h) {
  // The side's sign mirrors one loop about the middle. Each loop is painted before the next is
  // begun, since ShadedFill uses up the path.
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, w / 2, h / 2);
    cairo_curve_to(cr, w / 2 + side * w * 0.2, h * 0.05, w / 2 + side * w * 0.48, h * 0.1,
                   w / 2 + side * w * 0.46, h * 0.5);
    cairo_curve_to(cr, w / 2 + side * w * 0.48, h * 0.9, w / 2 + side * w * 0.2, h * 0.95, w / 2,
                   h / 2);
    cairo_close_path(cr);
    ShadedFill(cr, 0, h);
  }
  // The knot comes last so that it covers the point where the loops meet.
  Shapes::Circle(cr, w / 2, h / 2, h * 0.16);
  ShadedFill(cr, 0, h);
}

void Limb(cairo_t* cr, double w, double h) {
  // A radius of half the width rounds the ends fully: at 44 x 100 the box is 34 x 90 with radius
  // 17.
  Shapes::RoundedRect(cr, 5, 5, w - 10, h - 10, (w - 10) / 2);
  ShadedFill(cr, 0, h);
}

void Shadow(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Squashes a circle into the sprite's ellipse: at 140 x 44 the radius of 70 becomes 22
  // vertically. The gradient is squashed with it, so it fades to nothing exactly at the edge.
  cairo_scale(cr, 1, h / w);
  cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, w / 2);
  cairo_pattern_add_color_stop_rgba(soft, 0, 0.1, 0.05, 0.2, 0.35);
  cairo_pattern_add_color_stop_rgba(soft, 0.7, 0.1, 0.05, 0.2, 0.25);
  cairo_pattern_add_color_stop_rgba(soft, 1, 0.1, 0.05, 0.2, 0);
  Shapes::Circle(cr, 0, 0, w / 2);
  cairo_set_source(cr, soft);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(soft);
  cairo_restore(cr);
}

void Alert(cairo_t* cr, double w, double h) {
  Shapes::RoundedRect(cr, 6, 6, w - 12, h * 0.78, 22);
  // The tail joins the bubble's path and is painted with it. At h = 120 its top, at 96, lies just
  // inside the bubble's lower edge at 99.6, so no gap shows.
  cairo_move_to(cr, w * 0.3, h * 0.8);
  cairo_line_to(cr, w * 0.22, h * 0.96);
  cairo_line_to(cr, w * 0.5, h * 0.8);
  cairo_close_path(cr);
  Shapes::FillAndOutline(cr, 0xFFE14D, 0x8A5300, 6);
  Shapes::RoundedRect(cr, w * 0.42, h * 0.16, w * 0.16, h * 0.38, w * 0.08);
  Shapes::SetColour(cr, 0xE8413C);
  cairo_fill(cr);
  // The dot is red too: filling clears the path but keeps the colour.
  Shapes::Circle(cr, w / 2, h * 0.66, w * 0.09);
  cairo_fill(cr);
}

void Dust(cairo_t* cr, double w, double h) {
  const double puffs[][3] = {
      {0.3, 0.55, 0.22}, {0.5, 0.4, 0.26}, {0.7, 0.55, 0.22}, {0.42, 0.68, 0.2}, {0.6, 0.7, 0.2}};
  // All the puffs are drawn first 5 pixels larger in the dark colour, then in the light one on
  // top. The outline thus follows the whole cloud; finishing puff by puff would leave dark arcs
  // across their neighbours.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& p : puffs) {
      Shapes::Circle(cr, w * p[0], h * p[1], w * p[2] + (pass == 0 ? 5 : 0));
      Shapes::SetColour(cr, pass == 0 ? 0x6B5A70 : 0xF4F0F6);
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 3; ++i) {
    Shapes::Star(cr, w * (0.25 + 0.25 * i), h * (i == 1 ? 0.16 : 0.26), w * 0.08, w * 0.035, 5);
    Shapes::FillAndOutline(cr, 0xFFE14D, 0x8A5300, 3);
  }
}

void Eyes(cairo_t* cr, double w, double h) {
  for (double x : {0.34, 0.66}) {
    Shapes::Circle(cr, w * x, h * 0.5, w * 0.075);
    Shapes::SetColour(cr, INK);
    cairo_fill(cr);
    // The glint moves the same way in both eyes, up and to the right, as if lit from one side.
    Shapes::Circle(cr, w * x + w * 0.025, h * 0.47, w * 0.025);
    Shapes::SetColour(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
}

void Cheeks(cairo_t* cr, double w, double h) {
  for (double x : {0.22, 0.78}) {
    cairo_save(cr);
    cairo_translate(cr, w * x, h * 0.64);
    cairo_scale(cr, 1, 0.6);
    Shapes::Circle(cr, 0, 0, w * 0.08);
    // The path keeps the squashed shape after the restore, because Cairo stores points already
    // transformed and does not save the path with the state.
    cairo_restore(cr);
    Shapes::SetColour(cr, 0xFF6F8A, 0.55);
    cairo_fill(cr);
  }
}

// A positive `curve` bends the mouth down the screen into a smile, a negative one into a frown.
// The line reaches three quarters of it: 0.08 at h = 160 gives 9.6 pixels.
void Mouth(cairo_t* cr, double w, double h, double curve) {
  cairo_move_to(cr, w * 0.4, h * 0.68);
  cairo_curve_to(cr, w * 0.45, h * (0.68 + curve), w * 0.55, h * (0.68 + curve), w * 0.6, h * 0.68);
  Shapes::SetColour(cr, INK);
  cairo_set_line_width(cr, w * 0.04);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void FaceNormal(cairo_t* cr, double w, double h) {
  Eyes(cr, w, h);
  Cheeks(cr, w, h);
  Mouth(cr, w, h, 0.08);
}

void FaceHappy(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, w * 0.045);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Shapes::SetColour(cr, INK);
  // The eyes are arcs over the top, shut in a smile. They must be stroked before Cheeks, which
  // changes the colour.
  for (double x : {0.34, 0.66}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * x, h * 0.52, w * 0.07, M_PI * 1.1, M_PI * 1.9);
    cairo_stroke(cr);
  }
  Cheeks(cr, w, h);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.38, h * 0.64);
  cairo_curve_to(cr, w * 0.42, h * 0.8, w * 0.58, h * 0.8, w * 0.62, h * 0.64);
  // Closing adds the straight upper lip that makes this an open mouth.
  cairo_close_path(cr);
  Shapes::FillAndOutline(cr, 0xE8415A, INK, w * 0.03);
}

void FaceDead(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, w * 0.045);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Shapes::SetColour(cr, INK);
  // Both crosses gather in one path, stroked once after the loop.
  for (double x : {0.34, 0.66}) {
    double s = w * 0.06;
    cairo_move_to(cr, w * x - s, h * 0.5 - s);
    cairo_line_to(cr, w * x + s, h * 0.5 + s);
    cairo_move_to(cr, w * x + s, h * 0.5 - s);
    cairo_line_to(cr, w * x - s, h * 0.5 + s);
  }
  cairo_stroke(cr);
  Mouth(cr, w, h, -0.06);
}

void FaceSurprised(cairo_t* cr, double w, double h) {
  for (double x : {0.34, 0.66}) {
    Shapes::Circle(cr, w * x, h * 0.48, w * 0.1);
    Shapes::FillAndOutline(cr, 0xFFFFFF, INK, w * 0.035);
    Shapes::Circle(cr, w * x, h * 0.49, w * 0.045);
    Shapes::SetColour(cr, INK);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.7);
  // Narrows the round mouth to an upright oval: at 160 x 160, 7.68 by 9.6 pixels in radius.
  cairo_scale(cr, 0.8, 1);
  Shapes::Circle(cr, 0, 0, w * 0.06);
  cairo_restore(cr);
  Shapes::SetColour(cr, INK);
  cairo_fill(cr);
}

void FaceSad(cairo_t* cr, double w, double h) {
  Eyes(cr, w, h);
  Mouth(cr, w, h, -0.08);
  // A tear, starting and ending at its tip just under the right eye.
  cairo_move_to(cr, w * 0.72, h * 0.58);
  cairo_curve_to(cr, w * 0.68, h * 0.66, w * 0.7, h * 0.7, w * 0.74, h * 0.7);
  cairo_curve_to(cr, w * 0.78, h * 0.7, w * 0.8, h * 0.66, w * 0.72, h * 0.58);
  Shapes::SetColour(cr, 0x5AB4FF);
  cairo_fill(cr);
}

}  // namespace

// Paints the current path and uses it up: the fill preserves it for the rim, and the stroke clears
// it. `top` and `bottom` are the heights where the white and the grey lie, not the shape's own
// bounds.
void FigureArt::ShadedFill(cairo_t* cr, double top, double bottom) {
  Shapes::VerticalGradient(cr, top, bottom, 0xFFFFFF, 0xDADADA);
  cairo_fill_preserve(cr);
  Shapes::SetColour(cr, RIM);
  cairo_set_line_width(cr, 7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Only adds the outline, symmetric about the middle, to the current path; painting is left to the
// caller.
void FigureArt::BodyPath(cairo_t* cr, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, w * 0.3, h * 0.06);
  cairo_line_to(cr, w * 0.7, h * 0.06);
  cairo_curve_to(cr, w * 0.86, h * 0.1, w * 0.96, h * 0.7, w * 0.92, h * 0.86);
  cairo_curve_to(cr, w * 0.9, h * 0.96, w * 0.1, h * 0.96, w * 0.08, h * 0.86);
  cairo_curve_to(cr, w * 0.04, h * 0.7, w * 0.14, h * 0.1, w * 0.3, h * 0.06);
  cairo_close_path(cr);
}

// An entry already under one of these names is replaced.
void FigureArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  catalogue[BODY] = {140, 130, {}, 0.5, 0.5, Body};
  catalogue[HEAD] = {160, 160, {}, 0.5, 0.5, Head};
  catalogue[HAIR] = {180, 120, {}, 0.5, 0.5, Hair};
  catalogue[BUN] = {70, 70, {}, 0.5, 0.5, Bun};
  catalogue[BOW] = {110, 70, {}, 0.5, 0.5, Bow};
  catalogue[LIMB] = {44, 100, {}, 0.5, 0.5, Limb};
  catalogue[SHADOW] = {140, 44, {}, 0.5, 0.5, Shadow};
  catalogue[ALERT] = {90, 120, {}, 0.5, 0.5, Alert};
  catalogue[DUST] = {200, 170, {}, 0.5, 0.5, Dust};
  // The faces have the head's size, so their fractions fall at the same places on it.
  catalogue[FACE_NORMAL] = {160, 160, {}, 0.5, 0.5, FaceNormal};
  catalogue[FACE_HAPPY] = {160, 160, {}, 0.5, 0.5, FaceHappy};
  catalogue[FACE_DEAD] = {160, 160, {}, 0.5, 0.5, FaceDead};
  catalogue[FACE_SURPRISED] = {160, 160, {}, 0.5, 0.5, FaceSurprised};
  catalogue[FACE_SAD] = {160, 160, {}, 0.5, 0.5, FaceSad};
}

}  // namespace App
