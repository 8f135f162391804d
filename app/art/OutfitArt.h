#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// What a skin's figure wears over the common body and head: hats ("figure_hat_<name>"), the
// outfit's pattern over the shirt ("figure_outfit_<name>", laid over the body sprite at its size)
// and eyewear ("figure_eyes_<name>", laid over the face at its size). Painted white with soft
// shading and a dark rim, like the figure's other parts, so the attachment's colour tints them.
class OutfitArt {
 public:
  static constexpr const char* HAT = "figure_hat_";
  static constexpr const char* OUTFIT = "figure_outfit_";
  static constexpr const char* EYES = "figure_eyes_";

  static void Register(std::map<std::string, SpriteRecipe>& catalogue);
};

}  // namespace App
