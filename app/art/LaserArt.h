#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// The lasers of the path levels, one look per kind of switch ("girl", "boy", "both"), in the
// team's colour (TeamArt): "laser_beam_K" the beam's hot core, "laser_glow_K" the halo around it,
// "laser_emitter_K" the housing at an end (its lens facing right) with the team's symbol,
// "switch_K" the push button that turns the beam off, its cap wearing the symbol of who may
// press it, and "switch_off" a pressed button. A beam shines and has an emitter at each end, so
// it does not read as a path of its team's colour.
class LaserArt {
 public:
  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
