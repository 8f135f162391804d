#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// White art the drawers tint: particle dots and stars, the soft light disc of the maze's
// darkness, and the track and knob of toggles drawn without art of their own.
class EffectArt {
 public:
  static constexpr const char* PARTICLE_DOT = "fx_particle_dot";
  static constexpr const char* PARTICLE_STAR = "fx_particle_star";
  static constexpr const char* LIGHT_DISC = "fx_light_disc";
  static constexpr const char* TOGGLE_TRACK = "fx_toggle_track";
  static constexpr const char* TOGGLE_KNOB = "fx_toggle_knob";

  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
