/*
 * Builds the recipes of the interface sprites and files them under their names. Each helper fixes
 * a native size and slice borders and returns a recipe whose painter runs later, so colours and
 * radii are captured by value. Painters work from back to front: shadow or rim first, then the
 * body, then highlights. Where a sprite has slice borders, they must cover its corners or ends, so
 * a change to a radius or an inset may call for a change to the borders too.
 */
#include "app/art/UiArt.h"

#include <cmath>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

// The 64-pixel borders hold the block's corners: 6 of inset plus 56 of radius is 62 at the sides,
// and 8 plus 56 is just 64 at the bottom. A larger radius would let stretching bend the curve.
SpriteRecipe Button(std::uint32_t top, std::uint32_t bottom, std::uint32_t rim) {
  SpriteRecipe recipe{360, 150, {64, 64, 64, 64}, 0.5, 0.5, {}};
  recipe.paint = [top, bottom, rim](cairo_t* cr, double w, double h) {
    Shapes::SoftShadow(cr, 8, 10, w - 16, h - 20, 56, 10);
    Shapes::GlossyBlock(cr, 6, 4, w - 12, h - 12, 56, top, bottom, rim);
  };
  return recipe;
}

// Lays down the path of one tail, with the V-shaped notch on its outer side, and leaves the
// painting to the caller. A tail 100 wide is notched 35 deep.
void RibbonTail(cairo_t* cr, double x, double y, double w, double h, bool left) {
  double notch = w * 0.35;
  cairo_new_sub_path(cr);
  if (left) {
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + notch, y + h / 2);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + w, y + h);
  } else {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w - notch, y + h / 2);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
  }
  cairo_close_path(cr);
}

SpriteRecipe Ribbon() {
  // The side borders of 120 take in the tails, which end at 104, and the folds, which end at 118,
  // so only the plain band between them stretches. With no top or bottom border, the height simply
  // scales.
  SpriteRecipe recipe{640, 170, {120, 0, 120, 0}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    double bandTop = h * 0.12;
    double bandHeight = h * 0.66;
    double tailTop = h * 0.30;
    double tailHeight = h * 0.62;
    // The tails and folds come before the band because the band, starting at 80, must cover the
    // tails' inner ends.
    for (bool left : {true, false}) {
      double x = left ? 4 : w - 104;
      RibbonTail(cr, x, tailTop, 100, tailHeight, left);
      Shapes::FillAndOutline(cr, 0x2A6FD0, 0x1B4C96, 4);
      cairo_new_sub_path(cr);
      // The fold is a dark triangle hanging from the band's lower edge to the tail's bottom corner
      // line, from about 133 down to 156 at the native height. It makes the tail look tucked
      // behind the band.
      double fold = left ? 84 : w - 84;
      cairo_move_to(cr, fold, bandTop + bandHeight);
      cairo_line_to(cr, left ? 118 : w - 118, bandTop + bandHeight);
      cairo_line_to(cr, fold, tailTop + tailHeight);
      cairo_close_path(cr);
      Shapes::SetColour(cr, 0x163F7D);
      cairo_fill(cr);
    }
    Shapes::RoundedRect(cr, 80, bandTop, w - 160, bandHeight, 18);
    Shapes::VerticalGradient(cr, bandTop, bandTop + bandHeight, 0x6CC0FF, 0x2F86E8);
    cairo_fill_preserve(cr);
    Shapes::SetColour(cr, 0x1B4C96);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A pale strip over the band's upper part gives it a shine.
    Shapes::RoundedRect(cr, 96, bandTop + 8, w - 192, bandHeight * 0.36, 12);
    Shapes::SetColour(cr, 0xFFFFFF, 0.28);
    cairo_fill(cr);
  };
  return recipe;
}

SpriteRecipe Card(std::uint32_t top, std::uint32_t bottom, std::uint32_t edge, int width,
                  int height, double radius) {
  // The border follows the radius: 64 gives 80 and 48 gives 64. The tightest place is the inner
  // panel's bottom corner, 24 of inset plus a radius 8 smaller than the card's, which comes to
  // exactly this.
  auto border = static_cast<int>(radius + 16);
  SpriteRecipe recipe{width, height, {border, border, border, border}, 0.5, 0.5, {}};
  recipe.paint = [top, bottom, edge, radius](cairo_t* cr, double w, double h) {
    Shapes::SoftShadow(cr, 10, 10, w - 20, h - 22, radius, 12);
    // The whole card is filled in the edge colour and the panel laid over it, which leaves a rim
    // 10 wide at the sides, 8 at the top and 12 at the bottom.
    Shapes::RoundedRect(cr, 8, 6, w - 16, h - 18, radius);
    Shapes::SetColour(cr, edge);
    cairo_fill(cr);
    Shapes::RoundedRect(cr, 18, 14, w - 36, h - 38, radius - 8);
    Shapes::VerticalGradient(cr, 14, h - 24, top, bottom);
    cairo_fill(cr);
    // The fill above consumed the path, so it is laid down again for the light line around the
    // panel.
    Shapes::RoundedRect(cr, 18, 14, w - 36, h - 38, radius - 8);
    Shapes::SetColour(cr, 0xFFFFFF, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
  return recipe;
}

SpriteRecipe Bar(std::uint32_t top, std::uint32_t bottom, std::uint32_t edge, bool glossy) {
  // Each end is a half circle: 2 of inset plus a radius of 34 makes 36, the side border, so the
  // caps keep their shape at any length of bar.
  SpriteRecipe recipe{800, 72, {36, 0, 36, 0}, 0.5, 0.5, {}};
  recipe.paint = [top, bottom, edge, glossy](cairo_t* cr, double w, double h) {
    Shapes::RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    Shapes::SetColour(cr, edge);
    cairo_fill(cr);
    Shapes::RoundedRect(cr, 8, 8, w - 16, h - 16, (h - 16) / 2);
    Shapes::VerticalGradient(cr, 8, h - 8, top, bottom);
    cairo_fill(cr);
    // The shine is optional; its own rounded ends finish at about 30, still inside the borders.
    if (!glossy) return;
    Shapes::RoundedRect(cr, 20, 12, w - 40, (h - 16) * 0.36, (h - 16) * 0.18);
    Shapes::SetColour(cr, 0xFFFFFF, 0.45);
    cairo_fill(cr);
  };
  return recipe;
}

SpriteRecipe HeartSprite() {
  SpriteRecipe recipe{128, 120, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    Shapes::Heart(cr, w / 2, h / 2 + 4, w * 0.86);
    Shapes::VerticalGradient(cr, 8, h - 6, 0xFF6F8E, 0xE0234E);
    cairo_fill_preserve(cr);
    Shapes::SetColour(cr, 0x9E1435);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The glint is a circle flattened to 0.7 of its height. The path keeps that shape after the
    // restore, and the later fill uses it.
    cairo_save(cr);
    cairo_translate(cr, w * 0.33, h * 0.36);
    cairo_scale(cr, 1, 0.7);
    Shapes::Circle(cr, 0, 0, w * 0.09);
    cairo_restore(cr);
    Shapes::SetColour(cr, 0xFFFFFF, 0.8);
    cairo_fill(cr);
  };
  return recipe;
}

// The simulated video ad's countdown: a thick ring, filled around as the seconds pass.
SpriteRecipe RingSprite() {
  SpriteRecipe recipe{120, 120, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    cairo_new_sub_path(cr);
    // A radius of 51 with a 12-pixel stroke covers 45 to 57 from the centre, leaving 3 pixels
    // clear at the surface's edge.
    cairo_arc(cr, w / 2, h / 2, w / 2 - 9, 0, 2 * M_PI);
    Shapes::SetColour(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
  };
  return recipe;
}

// A star still to be earned: the same shape, hollow and dim.
SpriteRecipe EmptyStarSprite() {
  SpriteRecipe recipe{128, 128, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    Shapes::Star(cr, w / 2, h / 2 + 4, w * 0.46, w * 0.22, 5);
    // Round joins keep the stroke from running out into long spikes at the star's sharp tips.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Shapes::SetColour(cr, 0x2B2150, 0.55);
    cairo_fill_preserve(cr);
    Shapes::SetColour(cr, 0xFFFFFF, 0.7);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  };
  return recipe;
}

// The five-pointed star of the ratings and the victory title: a gradient from `top` to `bottom`
// with an outline of `outline` colour and `width`.
void PaintStarBody(cairo_t* cr, double w, double h, std::uint32_t top, std::uint32_t bottom,
                   std::uint32_t outline, double width) {
  // The same centre and radii as in EmptyStarSprite, so that earned and unearned stars coincide
  // when swapped; change them together.
  Shapes::Star(cr, w / 2, h / 2 + 4, w * 0.46, w * 0.22, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Shapes::VerticalGradient(cr, 6, h - 6, top, bottom);
  cairo_fill_preserve(cr);
  Shapes::SetColour(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A star not chosen, on a light card: the same shape in soft grey.
SpriteRecipe GreyStarSprite() {
  SpriteRecipe recipe{128, 128, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    PaintStarBody(cr, w, h, 0xE3E4E8, 0xC9CBD1, 0xA9ACB4, 5);
  };
  return recipe;
}

SpriteRecipe StarSprite() {
  SpriteRecipe recipe{128, 128, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    PaintStarBody(cr, w, h, 0xFFF06A, 0xFFB21E, 0xC46A00, 6);
    // A smaller translucent star, about half the size, lightens the middle of the body.
    Shapes::Star(cr, w / 2, h / 2 + 2, w * 0.24, w * 0.11, 5);
    Shapes::SetColour(cr, 0xFFFFFF, 0.45);
    cairo_fill(cr);
  };
  return recipe;
}

SpriteRecipe Lock() {
  SpriteRecipe recipe{100, 120, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    cairo_new_sub_path(cr);
    // Angles from pi to 2 pi give the upper half of the circle, since Cairo's y grows downwards.
    // The same arc is stroked twice, 16 wide in dark and then 8 wide in light, which leaves a
    // 4-pixel dark rim on both sides.
    cairo_arc(cr, w / 2, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 16);
    Shapes::SetColour(cr, 0x5A4632);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 8);
    Shapes::SetColour(cr, 0xC9CED6);
    cairo_stroke(cr);
    // The body starts at the height where the shackle's arc ends and is painted after it, so its
    // outline covers the joint.
    Shapes::RoundedRect(cr, w * 0.1, h * 0.42, w * 0.8, h * 0.52, 14);
    Shapes::VerticalGradient(cr, h * 0.42, h * 0.94, 0xFFD54A, 0xF29A12);
    cairo_fill_preserve(cr);
    Shapes::SetColour(cr, 0x8A5300);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Shapes::Circle(cr, w / 2, h * 0.64, w * 0.08);
    Shapes::SetColour(cr, 0x6B3F00);
    cairo_fill(cr);
    // The slot overlaps the round hole above it and is filled with the colour still set from that
    // hole, making one keyhole.
    Shapes::RoundedRect(cr, w / 2 - 4, h * 0.66, 8, h * 0.14, 3);
    cairo_fill(cr);
  };
  return recipe;
}

// A round badge with an hourglass and sparkles; the screen writes its own words beside it.
SpriteRecipe ComingSoon() {
  SpriteRecipe recipe{300, 300, {}, 0.5, 0.5, {}};
  recipe.paint = [](cairo_t* cr, double w, double h) {
    double cx = w / 2;
    double cy = h / 2;
    // The same disc 6 pixels lower, in translucent dark, serves as the badge's shadow and must be
    // painted first.
    Shapes::Circle(cr, cx, cy + 6, w * 0.44);
    Shapes::SetColour(cr, 0x3A1780, 0.35);
    cairo_fill(cr);
    Shapes::Circle(cr, cx, cy, w * 0.44);
    Shapes::VerticalGradient(cr, h * 0.06, h * 0.94, 0xC29BFF, 0x7E4FE0);
    cairo_fill_preserve(cr);
    Shapes::SetColour(cr, 0x4A2399);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The hourglass runs clockwise from its top-left corner. Each side is two curves that meet at
    // the neck, which is 9 pixels either side of the centre on a 300-pixel surface.
    cairo_move_to(cr, cx - w * 0.16, cy - h * 0.22);
    cairo_line_to(cr, cx + w * 0.16, cy - h * 0.22);
    cairo_curve_to(cr, cx + w * 0.16, cy - h * 0.06, cx + w * 0.03, cy - h * 0.03, cx + w * 0.03,
                   cy);
    cairo_curve_to(cr, cx + w * 0.03, cy + h * 0.03, cx + w * 0.16, cy + h * 0.06, cx + w * 0.16,
                   cy + h * 0.22);
    cairo_line_to(cr, cx - w * 0.16, cy + h * 0.22);
    cairo_curve_to(cr, cx - w * 0.16, cy + h * 0.06, cx - w * 0.03, cy + h * 0.03, cx - w * 0.03,
                   cy);
    cairo_curve_to(cr, cx - w * 0.03, cy - h * 0.03, cx - w * 0.16, cy - h * 0.06, cx - w * 0.16,
                   cy - h * 0.22);
    cairo_close_path(cr);
    Shapes::FillAndOutline(cr, 0xFFFFFF, 0x3A1780, 8);
    cairo_new_sub_path(cr);
    // The sand is a triangle wholly within the lower bulb, painted after the glass so that the
    // white fill does not hide it.
    cairo_move_to(cr, cx - w * 0.1, cy + h * 0.18);
    cairo_line_to(cr, cx + w * 0.1, cy + h * 0.18);
    cairo_line_to(cr, cx, cy + h * 0.06);
    cairo_close_path(cr);
    Shapes::SetColour(cr, 0xFFC83D);
    cairo_fill(cr);
    // The two caps come last to cover the glass's flat ends: they span 63 to 81 pixels from the
    // centre, while the glass ends at 66.
    for (double edge : {-0.24, 0.24}) {
      Shapes::RoundedRect(cr, cx - w * 0.2, cy + h * edge - 9, w * 0.4, 18, 9);
      Shapes::FillAndOutline(cr, 0xFFC83D, 0x8A5300, 5);
    }
    // Each row holds a centre as fractions of the surface and a radius in pixels. The first is
    // centred on (60, 66) with a radius of 20 and inner corners at 8.4.
    const double sparkles[][3] = {{0.2, 0.22, 20}, {0.8, 0.28, 16}, {0.78, 0.78, 22}};
    for (const auto& sparkle : sparkles) {
      Shapes::Star(cr, w * sparkle[0], h * sparkle[1], sparkle[2], sparkle[2] * 0.42, 4);
      Shapes::SetColour(cr, 0xFFF3A0);
      cairo_fill(cr);
    }
  };
  return recipe;
}

}  // namespace

// Assigning by key replaces a recipe already held under the same name.
void UiArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  catalogue["btn_yellow"] = Button(0xFFE066, 0xFFB000, 0xD27F00);
  catalogue["btn_green"] = Button(0x8BEA5E, 0x35B53A, 0x1F822B);
  catalogue["btn_red"] = Button(0xFF8A7A, 0xEC4338, 0xB0261D);
  catalogue["ribbon_blue"] = Ribbon();
  catalogue["panel"] = Card(0xFFFBF0, 0xFFEBC8, 0xE4A857, 820, 900, 64);
  // Both skin cards share size and radius, so one can replace the other with no change to the
  // layout.
  catalogue["layout_skin"] = Card(0xFFFFFF, 0xEAF3FF, 0x8CB8F0, 900, 280, 48);
  catalogue["layout_skin2"] = Card(0xFFF3D9, 0xFFDFA6, 0xE39B3A, 900, 280, 48);
  // The bar's background and fill share size and borders, so their ends match when one is laid
  // over the other.
  catalogue["loading_bar_bg"] = Bar(0x3B2A6E, 0x52408F, 0xFFFFFF, false);
  catalogue["loading_bar_fill"] = Bar(0x9CF06B, 0x3CC13B, 0x2B8C2F, true);
  catalogue["heart"] = HeartSprite();
  catalogue["star"] = StarSprite();
  catalogue["star_empty"] = EmptyStarSprite();
  catalogue["star_grey"] = GreyStarSprite();
  catalogue["ad_ring"] = RingSprite();
  catalogue["lock"] = Lock();
  catalogue["coming_soon"] = ComingSoon();
}

}  // namespace App
