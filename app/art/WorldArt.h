#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// The art placed in levels: walls, target markers, fences, bananas, holes, rocks, teleports,
// monsters and the maze's dark items (lasers and their switches are LaserArt's). 100 pixels make
// one world unit.
class WorldArt {
 public:
  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
