#include "app/art/LaserArt.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "app/art/CairoShapes.h"
#include "app/art/TeamArt.h"

namespace App {

namespace {

using Shapes = CairoShapes;

using Team = TeamArt::Team;

struct LaserLook {
  const char* kind;
  Team team;
};

constexpr LaserLook LOOKS[] = {{"girl", Team::Girl}, {"boy", Team::Boy}, {"both", Team::Both}};

constexpr std::uint32_t METAL_LIGHT = 0x5C6373;
constexpr std::uint32_t METAL_DARK = 0x262A33;
constexpr std::uint32_t METAL_RIM = 0x14161B;
constexpr std::uint32_t EMBLEM = 0xFFFFFF;

void SetColourStop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0,
                                    ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

struct Band {
  double at;
  std::uint32_t colour;
  double alpha;
};

// Fills the tile with colour bands across its height, blended from one stop to the next.
void FillAcross(cairo_t* cr, double w, double h, std::initializer_list<Band> bands) {
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, h);
  for (const Band& band : bands) SetColourStop(across, band.at, band.colour, band.alpha);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, across);
  cairo_fill(cr);
  cairo_pattern_destroy(across);
}

// Solid, with a thin lighter core and a short fade at the top and bottom edges; the core stays
// tinted, since a white one would read as the white path of a pair.
void Beam(cairo_t* cr, double w, double h, std::uint32_t colour) {
  std::uint32_t core = Shapes::Mix(colour, 0xFFFFFF, 0.3);
  FillAcross(cr, w, h,
             {{0, colour, 0},
              {0.18, colour, 0.85},
              {0.38, colour, 1},
              {0.47, core, 1},
              {0.53, core, 1},
              {0.62, colour, 1},
              {0.82, colour, 0.85},
              {1, colour, 0}});
}

void Glow(cairo_t* cr, double w, double h, std::uint32_t colour) {
  FillAcross(
      cr, w, h,
      {{0, colour, 0}, {0.3, colour, 0.3}, {0.5, colour, 0.8}, {0.7, colour, 0.3}, {1, colour, 0}});
}

// A steel block bolted at its back, its lens to the right, the symbol of who may switch it off
// on its side.
void Emitter(cairo_t* cr, double w, double h, Team team) {
  std::uint32_t colour = TeamArt::Colour(team);
  Shapes::RoundedRect(cr, 3, h * 0.12, w * 0.72, h * 0.76, 10);
  Shapes::VerticalGradient(cr, h * 0.12, h * 0.88, METAL_LIGHT, METAL_DARK);
  cairo_fill_preserve(cr);
  Shapes::SetColour(cr, METAL_RIM);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Above and below the beam, which runs across the housing's middle.
  for (double y : {0.24, 0.76})
    TeamArt::SymbolDisc(cr, w * 0.34, h * y, w * 0.22, team, colour, EMBLEM);
  double lensX = w * 0.72;
  double lensY = h / 2;
  double lens = h * 0.2;
  cairo_pattern_t* halo = cairo_pattern_create_radial(lensX, lensY, 0, lensX, lensY, w * 0.34);
  SetColourStop(halo, 0, colour, 0.9);
  SetColourStop(halo, 1, colour, 0);
  Shapes::Circle(cr, lensX, lensY, w * 0.34);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  Shapes::Circle(cr, lensX, lensY, lens);
  cairo_pattern_t* glass = cairo_pattern_create_radial(lensX - 2, lensY - 3, 1, lensX, lensY, lens);
  SetColourStop(glass, 0, 0xFFFFFF, 1);
  SetColourStop(glass, 0.45, Shapes::Mix(colour, 0xFFFFFF, 0.3), 1);
  SetColourStop(glass, 1, colour, 1);
  cairo_set_source(cr, glass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glass);
  Shapes::SetColour(cr, METAL_RIM);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A disc lying flat, seen from a little in front.
void FlatDisc(cairo_t* cr, double cx, double cy, double radius, std::uint32_t colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.8);
  Shapes::Circle(cr, 0, 0, radius);
  cairo_restore(cr);
  Shapes::SetColour(cr, colour);
  cairo_fill(cr);
}

// A round push button seen from above and a little in front: a base plate, the cap in the
// team's colour with the team's symbol.
void Switch(cairo_t* cr, double w, double h, const LaserLook& look) {
  double cx = w / 2;
  std::uint32_t colour = TeamArt::Colour(look.team);
  FlatDisc(cr, cx, h * 0.58, w * 0.46, METAL_RIM);
  FlatDisc(cr, cx, h * 0.55, w * 0.42, METAL_LIGHT);
  double capY = h * 0.46;
  double cap = w * 0.32;
  Shapes::Circle(cr, cx, capY + h * 0.08, cap);
  Shapes::SetColour(cr, Shapes::Mix(colour, 0x000000, 0.45));
  cairo_fill(cr);
  Shapes::Circle(cr, cx, capY, cap);
  Shapes::SetColour(cr, colour);
  cairo_fill_preserve(cr);
  Shapes::SetColour(cr, METAL_RIM);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  TeamArt::Symbol(cr, cx, capY, cap * 0.58, look.team);
  Shapes::FillAndOutline(cr, EMBLEM, METAL_RIM, 3);
}

void PressedSwitch(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  FlatDisc(cr, cx, h * 0.58, w * 0.46, METAL_RIM);
  Shapes::Circle(cr, cx, h * 0.56, w * 0.3);
  Shapes::VerticalGradient(cr, h * 0.3, h * 0.86, 0x7D8493, 0x5A606C);
  cairo_fill_preserve(cr);
  Shapes::SetColour(cr, METAL_RIM);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

template <class Painter>
SpriteRecipe Recipe(int width, int height, Painter paint) {
  return SpriteRecipe{width, height, {}, 0.5, 0.5, std::move(paint)};
}

}  // namespace

void LaserArt::Register(std::map<std::string, SpriteRecipe>& catalogue) {
  for (const LaserLook& look : LOOKS) {
    std::string kind = look.kind;
    std::uint32_t beam = TeamArt::Colour(look.team);
    Team team = look.team;
    // A beam is a light of its own: in the dark maze it keeps its colour and casts its halo.
    SpriteRecipe core =
        Recipe(64, 40, [beam](cairo_t* cr, double w, double h) { Beam(cr, w, h, beam); });
    SpriteRecipe halo =
        Recipe(64, 64, [beam](cairo_t* cr, double w, double h) { Glow(cr, w, h, beam); });
    for (SpriteRecipe* art : {&core, &halo}) {
      art->glows = true;
      art->beam = true;
    }
    catalogue["laser_beam_" + kind] = core;
    catalogue["laser_glow_" + kind] = halo;
    catalogue["laser_emitter_" + kind] =
        Recipe(60, 100, [team](cairo_t* cr, double w, double h) { Emitter(cr, w, h, team); });
    catalogue["switch_" + kind] =
        Recipe(100, 100, [look](cairo_t* cr, double w, double h) { Switch(cr, w, h, look); });
  }
  catalogue["switch_off"] = Recipe(100, 100, PressedSwitch);
}

}  // namespace App
