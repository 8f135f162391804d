#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// The interface art: glossy buttons, the blue ribbon, panels and skin layouts, the loading bar,
// hearts, stars, the lock and the coming-soon badge.
class UiArt {
 public:
  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
