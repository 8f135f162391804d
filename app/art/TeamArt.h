#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// How the path levels show who belongs together: one colour per team (the girls', the boys',
// and "both" for what either may use) and a symbol that is not a colour, so that a player who
// does not tell the colours apart still pairs them: a heart for the girls, a diamond for the
// boys, a star for both. The colours are those of the girls' and the boys' drawn paths; the game
// tints the white sprites below with them, the laser art paints with them.
//   "team_ring_K": the ring a partner stands on, the team's symbol on a disc at its front;
//   "team_badge_K": a disc with the team's symbol, worn over a figure's head.
class TeamArt {
 public:
  enum class Team { Girl, Boy, Both };

  static constexpr std::uint32_t GIRL = 0xDA6758;
  static constexpr std::uint32_t BOY = 0x618CDE;
  static constexpr std::uint32_t BOTH = 0xF2C230;
  static constexpr std::uint32_t INK = 0x2E2438;

  [[nodiscard]] static std::uint32_t Colour(Team team);
  // The team's symbol as the current path, centred on (cx, cy) and `r` from its middle to its
  // farthest point.
  static void Symbol(cairo_t* cr, double cx, double cy, double r, Team team);
  // The symbol filled with `fill` on a disc of `disc`, both outlined in INK.
  static void SymbolDisc(cairo_t* cr, double cx, double cy, double r, Team team, std::uint32_t disc,
                         std::uint32_t fill);

  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
