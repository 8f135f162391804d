#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "app/art/SpriteArt.h"

namespace App {

// How a sprite is to be painted: its size on screen, the screen pixels per sprite pixel for the
// corners of a stretchable sprite and the tiles of a tiled one, the greyed (disabled), turned
// (whole degrees clockwise) and mirrored variants, and the part of an unturned one that is
// painted.
struct SpriteLook {
  int width = 0;
  int height = 0;
  float borderScale = 1;
  bool greyed = false;
  int angle = 0;
  bool flipX = false;
  bool flipY = false;
  // In the sprite's pixels from its top-left; empty (the default) for the whole sprite.
  SDL_Rect part{0, 0, 0, 0};
};

// One painted sprite. A turned sprite's texture is its bounding box, centred on the sprite's
// middle; a sprite painted in part is just that part.
struct AtlasSprite {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  // Every pixel fully covered: the sprite can be copied without blending.
  bool opaque = false;
};

// The textures of the named sprites. Each sprite is painted by Cairo exactly as it is drawn: at
// its pixel size (stretched sprites keep their corners, as the painters lay them out in the
// sprite's own pixels scaled by the screen), turned and mirrored. Nothing is resampled or rotated
// at draw time, so the software renderer only blends whole pixels, and the edges stay
// anti-aliased at any angle. The catalogue's native sizes are registered at start-up for
// UiImage::SetNativeSize, but every sprite is painted only when first drawn: most are never drawn
// at their native size. A small sprite drawn at its native size stays painted; any other
// variant not drawn for a while (a large one not at its native size: for a few frames) is
// released, so animations that turn or grow do not pile textures up, nor do the panels of
// screens no longer shown.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(SDL_Renderer* renderer);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Registers every catalogued sprite's native size.
  void RegisterCatalogue();
  // Makes `recipe` the art of `name` (in place of any catalogued one) and registers its native
  // size.
  void Add(const std::string& name, SpriteRecipe recipe);
  // `name` painted as `look` says; a null texture for an empty or absurd size.
  [[nodiscard]] const AtlasSprite& Get(const std::string& name, const SpriteLook& look);
  // The recipe of `name` (the fallback's for an unknown name).
  [[nodiscard]] const SpriteRecipe& Recipe(const std::string& name);
  [[nodiscard]] std::size_t Count() const { return _painted.size(); }
  // Releases variants that were not drawn during the last frames.
  void EndFrame();

 private:
  using Key = std::tuple<std::string, int, int, int, bool, int, bool, bool, int, int, int, int>;
  struct Painted {
    AtlasSprite sprite;
    std::uint64_t lastUsed = 0;
    bool keep = false;
    bool native = false;
  };
  AtlasSprite Paint(const SpriteRecipe& recipe, const SpriteLook& look);
  void RegisterNative(const std::string& name);

  SDL_Renderer* _renderer;
  std::map<std::string, SpriteRecipe> _recipes;
  std::map<Key, Painted> _painted;
  std::uint64_t _frame = 0;
  AtlasSprite _none;
};

}  // namespace App
