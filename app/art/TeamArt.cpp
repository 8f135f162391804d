/*
 * Draws the team symbols and registers a ring and a badge sprite for each team. Symbol only lays
 * down a path; SymbolDisc fills and outlines it on a disc, and both sprites are built from that.
 * Sizes are fractions of the surface or of a radius, so the drawing follows the size it is given.
 */
#include "app/art/TeamArt.h"

#include <utility>

#include "app/art/CairoShapes.h"

namespace App {

namespace {

using Shapes = CairoShapes;

// The text is the suffix of the sprite names, so changing it renames both of that team's sprites.
constexpr std::pair<const char*, TeamArt::Team> KINDS[] = {
    {"girl", TeamArt::Team::Girl}, {"boy", TeamArt::Team::Boy}, {"both", TeamArt::Team::Both}};

// Seen from a little in front, as the figures are: twice as wide as high. White, to be tinted.
void Ring(cairo_t* cr, double w, double h, TeamArt::Team team) {
  double cx = w / 2;
  double cy = h * 0.4;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The unit circle becomes an ellipse, with half-axes of about 56 and 23 on a 128 by 64 surface.
  // The scale is undone before the stroke, which would otherwise be thicker along one axis.
  cairo_scale(cr, w * 0.44, h * 0.36);
  Shapes::Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  Shapes::SetColour(cr, 0xFFFFFF, 0.35);
  cairo_fill_preserve(cr);
  Shapes::SetColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, w * 0.06);
  cairo_stroke(cr);
  // On the ring's front, where the partner's feet do not hide it.
  TeamArt::SymbolDisc(cr, cx, h * 0.7, h * 0.28, team, 0xFFFFFF, TeamArt::INK);
}

void Badge(cairo_t* cr, double w, double h, TeamArt::Team team) {
  TeamArt::SymbolDisc(cr, w / 2, h / 2, w * 0.44, team, 0xFFFFFF, TeamArt::INK);
}

// The fields not listed here, such as glows and tiled, keep their defaults.
template <class Painter>
SpriteRecipe Recipe(int width, int height, Painter paint) {
  return SpriteRecipe{width, height, {}, 0.5, 0.5, std::move(paint)};
}

}  // namespace

std::uint32_t TeamArt::Colour(Team team) {
  switch (team) {
    case Team::Girl:
      return GIRL;
    case Team::Boy:
      return BOY;
    case Team::Both:
      return BOTH;
  }
  // Reached only by a value outside the enumerators.
  return BOTH;
}

// Leaves the path unpainted, so the caller must fill or stroke it before starting another shape.
void TeamArt::Symbol(cairo_t* cr, double cx, double cy, double r, Team team) {
  switch (team) {
    case Team::Girl:
      Shapes::Heart(cr, cx, cy + r * 0.05, r * 2);
      break;
    case Team::Boy:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.78, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r * 0.78, cy);
      cairo_close_path(cr);
      break;
    case Team::Both:
      Shapes::Star(cr, cx, cy + r * 0.08, r, r * 0.45, 5);
      break;
  }
}

void TeamArt::SymbolDisc(cairo_t* cr, double cx, double cy, double r, Team team, std::uint32_t disc,
                         std::uint32_t fill) {
  double outline = r * 0.14;
  // A stroke straddles its path, so the circle is drawn in by half the outline to make the disc's
  // outer edge fall at r.
  Shapes::Circle(cr, cx, cy, r - outline / 2);
  Shapes::FillAndOutline(cr, disc, INK, outline);
  Symbol(cr, cx, cy, r * 0.56, team);
  Shapes::FillAndOutline(cr, fill, INK, outline * 0.7);
}

void TeamArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  for (const auto& [kind, team] : KINDS) {
    // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
    Team t = team;
    catalogue[std::string("team_ring_") + kind] =
        Recipe(128, 64, [t](cairo_t* cr, double w, double h) { Ring(cr, w, h, t); });
    catalogue[std::string("team_badge_") + kind] =
        Recipe(64, 64, [t](cairo_t* cr, double w, double h) { Badge(cr, w, h, t); });
  }
}

}  // namespace App
