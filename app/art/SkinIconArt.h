#pragma once

#include "app/art/FigurePalette.h"
#include "app/art/SpriteArt.h"

namespace App {

// A skin's badge for the skin shop, the victory screen's skin bar and the reward popup: the
// little face of the figure the skin dresses, in that figure's own palette, on a tile of its
// accent colour; `chosen` highlights it as the worn skin.
class SkinIconArt {
 public:
  [[nodiscard]] static SpriteRecipe Badge(const FigurePalette& palette, bool chosen);
};

}  // namespace App
