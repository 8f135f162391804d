#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// White art the drawers tint: particle dots and stars, the sparks, puffs and flashes of bursts
// that name their sprite, the soft light disc of the maze's darkness, and the track and knob of
// toggles drawn without art of their own.
class EffectArt {
 public:
  static constexpr const char* PARTICLE_DOT = "fx_particle_dot";
  static constexpr const char* PARTICLE_STAR = "fx_particle_star";
  // A streak through the middle, lying along +x.
  static constexpr const char* SPARK = "fx_spark";
  static constexpr const char* PUFF = "fx_puff";
  static constexpr const char* FLASH = "fx_flash";
  static constexpr const char* LIGHT_DISC = "fx_light_disc";
  static constexpr const char* TOGGLE_TRACK = "fx_toggle_track";
  static constexpr const char* TOGGLE_KNOB = "fx_toggle_knob";

  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
