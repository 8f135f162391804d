#pragma once

namespace App {

class SpriteAtlas;

// Paints every skin's badges (its icon and its highlighted icon, by the names the skin catalogue
// gives them) from the skeleton the skin dresses the boy in, worn as the screens show it, so a
// badge always shows the figure the player will get.
class SkinIcons {
 public:
  static void Paint(SpriteAtlas& atlas);
};

}  // namespace App
