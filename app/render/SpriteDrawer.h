#pragma once

#include <SDL.h>

#include <string>

#include "app/render/SpriteAtlas.h"
#include "engine/math/Vec2.h"

namespace App {

// Where and how one sprite lands on the screen. `pivot` is a screen point (pixels, y down) and
// (anchorX, anchorY) the fraction of the drawn rectangle, from its top-left, that sits on it;
// rotation turns about that point.
struct SpritePlacement {
  engine::Vec2 pivot;
  float width = 0;
  float height = 0;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  // Degrees clockwise on screen.
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  // Screen pixels per sprite pixel for the corners of stretchable sprites and the tiles of tiled
  // ones.
  float borderScale = 1;
  SDL_Color tint{255, 255, 255, 255};
  bool greyed = false;
  // Added to what lies under it instead of covering it, as light adds up in a light map.
  bool additive = false;
};

// Draws named sprites of the atlas: plain, rotated, flipped, and cut radially for fill amounts.
// Unrotated sprites land on whole pixels at their painted size, so the software renderer copies
// them without resampling; one larger than the viewport is painted only in the part the
// viewport shows.
class SpriteDrawer {
 public:
  SpriteDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas) : _renderer(renderer), _atlas(atlas) {}

  void Draw(const std::string& sprite, const SpritePlacement& placement) const;
  // The part of the sprite filling `rect` that a clock hand sweeps clockwise from twelve
  // o'clock through `fraction` of a turn.
  void DrawRadial(const std::string& sprite, const SDL_FRect& rect, float fraction,
                  const SpritePlacement& look) const;

  // Whether the sprite as placed hides every pixel of `area`.
  [[nodiscard]] bool IsOpaqueOver(const std::string& sprite, const SpritePlacement& placement,
                                  const SDL_Rect& area) const;

 private:
  [[nodiscard]] SpriteLook LookOf(const SpritePlacement& placement, SDL_Rect& edges) const;

  SDL_Renderer* _renderer;
  SpriteAtlas& _atlas;
};

}  // namespace App
