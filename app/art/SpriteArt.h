#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Edges of a sprite, in its pixels, that keep their size when the sprite is stretched (nine-slice
// drawing); all zero for a sprite that simply scales.
struct SliceBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  [[nodiscard]] bool IsSliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// How one named sprite is made: its native size in pixels (which is also its size in canvas
// units, and a hundredth of it in world units), its slice borders, its pivot (0..1 from the
// top-left) and the Cairo painter that draws it into a surface of that size.
struct SpriteRecipe {
  int width = 100;
  int height = 100;
  SliceBorders borders;
  double pivotX = 0.5;
  double pivotY = 0.5;
  std::function<void(cairo_t*, double width, double height)> paint;
  // A light of its own (a laser beam, a teleport's swirl): in the dark it keeps its full colour
  // and casts a soft halo of it, so it reads as a hazard or a portal rather than as a path.
  bool glows = false;
  // Art that runs along its width, like a beam: placed taller than wide, it is turned a quarter
  // turn rather than stretched across its grain.
  bool beam = false;
  // Art that repeats, like bricks or flagstones: placed larger than its native size, it is laid
  // side by side at the screen's scale from the top-left corner rather than stretched, so a long
  // wall shows more bricks, not longer ones.
  bool tiled = false;
  // A guide for the player rather than a thing in the level (a hint hand): drawn over the
  // darkness, whole, as it would be in the light.
  bool aboveDark = false;
};

// The catalogue of the game's named sprites, painted with Cairo at start-up: UI art (buttons,
// ribbons, panels, bars, icons) and level art (walls, targets, obstacles). Skin badges are not
// here: they are made from the skin catalogue's figures and added to the atlas at start-up.
class SpriteArt {
 public:
  [[nodiscard]] static std::vector<std::string> Names();
  [[nodiscard]] static bool Has(const std::string& name);
  // The recipe of a catalogued name, or nothing.
  [[nodiscard]] static std::optional<SpriteRecipe> Find(const std::string& name);
  // What an unknown name looks like: a rounded tile in a colour of its own, so a missing piece of
  // art is visible and recognisable rather than absent.
  [[nodiscard]] static SpriteRecipe Fallback(const std::string& name);
};

}  // namespace App
