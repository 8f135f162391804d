#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "game/kavelo_mode/DrawerType.h"

namespace engine {
class Object;
class Skeleton;
class SpriteRenderer;
}  // namespace engine

namespace Controller::KaveloMode {

// What shows a player which characters, partners, switches and beams belong together: one
// colour per kind, the colour of its paths (gold for what both kinds may use), on everything of
// that kind, and a symbol that is not a colour (a heart, a diamond, a star), so that a player who
// does not tell the colours apart still pairs them. The symbols are the art's ("team_ring_K",
// "team_badge_K"); the lasers' art carries them already.
class TeamLook {
 public:
  static constexpr engine::Color BOTH_COLOR{0.94901961f, 0.76078431f, 0.18823529f, 1};
  // Over a figure's head, in world units from its feet's middle.
  static constexpr engine::Vec2 BADGE_POSITION{0, 0.88f};
  static constexpr float BADGE_SIZE = 0.34f;
  // Above the figure and the partner's heart, under the hint hands.
  static constexpr int BADGE_ORDER = 6;

  [[nodiscard]] static engine::Color Colour(DrawerType type);
  // "girl", "boy" or "both", as the art names its looks.
  [[nodiscard]] static std::string Kind(DrawerType type);
  // Paints the figure's outfit in the kind's colour, whichever skin it wears.
  static void Dress(engine::Skeleton& skeleton, DrawerType type);
  // The ring a partner stands on, in the kind's colour with its symbol.
  static void Mark(engine::SpriteRenderer& ring, DrawerType type);
  // A badge with the kind's symbol over the head of the figure on `owner`, returned.
  static engine::Object* Badge(engine::Object& owner, DrawerType type);
};

}  // namespace Controller::KaveloMode
