#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// White glyphs with a dark rim that sit on buttons (home, replay, hint, skip, video, settings,
// shop, maze), and the tutorial hand.
class IconArt {
 public:
  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
