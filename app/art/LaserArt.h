#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// The lasers of the path levels, one look per kind of switch ("girl", "boy", "both"):
// "laser_beam_K" the beam's hot core, "laser_glow_K" the halo around it, "laser_emitter_K" the
// housing at an end (its lens facing right), "switch_K" the push button that turns the beam off,
// wearing the face of who may press it, and "switch_off" a pressed button. Beams shine in colours
// no drawn path has (paths are red, blue or white), so a laser never reads as a path.
class LaserArt {
 public:
  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
