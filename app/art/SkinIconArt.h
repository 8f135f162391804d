#pragma once

#include "app/art/FigurePalette.h"
#include "app/art/SpriteArt.h"

namespace App {

// A skin's badge for the skin shop, the victory screen's skin bar and the reward popup: the
// figure the skin dresses, head and shoulders, laid out and tinted as it walks, on a tile of its
// accent colour; `chosen` highlights it as the worn skin.
class SkinIconArt {
 public:
  [[nodiscard]] static SpriteRecipe Badge(const FigurePalette& palette, bool chosen);
  // The figure's head and shoulders painted into the square at (x, y) of side `size` (pixels).
  static void Portrait(cairo_t* cr, const FigurePalette& palette, double x, double y, double size);
};

}  // namespace App
