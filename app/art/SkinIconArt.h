#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// The skin shop's badges: "skin_icon_N" (N from 0 to 11) shows skin N's little face on a tinted
// tile, and "skin_icon_N_on" the same badge highlighted as chosen.
class SkinIconArt {
 public:
  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
