#include "app/render/SpriteAtlas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "app/render/CairoTexture.h"
#include "engine/ui/SpriteSizes.h"

namespace App {

namespace {

// A variant unused for this many frames is released; a large one as soon as a frame has not
// drawn it, as a card that grows or shrinks leaves a large variant behind on every frame of its
// tween (a victory card's and its buttons' are megabytes each on a phone's screen).
constexpr std::uint64_t FRAMES_KEPT = 90;
constexpr std::uint64_t FRAMES_KEPT_LARGE = 1;
constexpr std::size_t LARGE_BYTES = 256 * 1024;
constexpr int LARGEST_SIDE = 4096;
// A small sprite drawn at its native size stays painted. A large one (a screen's panel, which on
// a phone's screen is drawn at its native size) is kept only while its screen is drawn, and a
// little after, as are variants that do not come and go with a tween: kept for good, every panel
// of every screen seen would stay in memory.
constexpr std::size_t LARGEST_KEPT_NATIVE_BYTES = 64 * 1024;
constexpr double RADIANS = M_PI / 180;

// The scale from the recipe's pixels to the painted ones: a stretchable sprite keeps its corners
// at the screen's scale (unless they would not fit); any other simply fills the size.
std::pair<double, double> PaintScale(const SpriteRecipe& recipe, const SpriteLook& look) {
  const SliceBorders& b = recipe.borders;
  if (!b.IsSliced()) {
    return {static_cast<double>(look.width) / recipe.width,
            static_cast<double>(look.height) / recipe.height};
  }
  double scale = look.borderScale;
  // Borders of 40 and 40 in a look 40 pixels wide bring a scale of 1 down to 0.5, so the two
  // corners just meet.
  if (b.left + b.right > 0)
    scale = std::min(scale, static_cast<double>(look.width) / (b.left + b.right));
  if (b.top + b.bottom > 0)
    scale = std::min(scale, static_cast<double>(look.height) / (b.top + b.bottom));
  // Paint divides by this scale, so it must not reach zero.
  scale = std::max(scale, 0.01);
  return {scale, scale};
}

// Lays `recipe`, painted once at the screen's scale, side by side over the look's size. Whole
// pixel tiles repeat without seams.
void PaintTiles(cairo_t* cr, const SpriteRecipe& recipe, const SpriteLook& look) {
  // A recipe 50 wide at scale 0.75 gives 37.5, rounded to a 38-pixel tile. The tile is then
  // painted at 38/50 rather than 0.75, so the art fills it right to the edge.
  int tileWidth = std::max(1, static_cast<int>(std::lround(recipe.width * look.borderScale)));
  int tileHeight = std::max(1, static_cast<int>(std::lround(recipe.height * look.borderScale)));
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tileWidth, tileHeight);
  cairo_t* tileCr = cairo_create(tile);
  cairo_scale(tileCr, static_cast<double>(tileWidth) / recipe.width,
              static_cast<double>(tileHeight) / recipe.height);
  recipe.paint(tileCr, recipe.width, recipe.height);
  cairo_destroy(tileCr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, 0, 0, look.width, look.height);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : _renderer(renderer) {}

// The renderer must outlive the atlas, because destroying an SDL renderer also frees its textures.
SpriteAtlas::~SpriteAtlas() {
  for (auto& [key, painted] : _painted) {
    if (painted.sprite.texture) SDL_DestroyTexture(painted.sprite.texture);
  }
}

// A fallback is cached under the name like a found recipe, so SpriteArt is searched once per name;
// Add can still replace the entry later.
const SpriteRecipe& SpriteAtlas::Recipe(const std::string& name) {
  auto found = _recipes.find(name);
  if (found != _recipes.end()) return found->second;
  std::optional<SpriteRecipe> recipe = SpriteArt::Find(name);
  return _recipes[name] = recipe ? *recipe : SpriteArt::Fallback(name);
}

AtlasSprite SpriteAtlas::Paint(const SpriteRecipe& recipe, const SpriteLook& look) {
  double turn = look.angle * RADIANS;
  double c = std::fabs(std::cos(turn));
  double s = std::fabs(std::sin(turn));
  bool inPart = !SDL_RectEmpty(&look.part) && look.angle == 0;
  int width = inPart ? look.part.w : look.width;
  int height = inPart ? look.part.h : look.height;
  if (look.angle != 0) {
    // Even margins keep the middle of the box on the sprite's middle.
    width = static_cast<int>(std::ceil(look.width * c + look.height * s)) / 2 * 2 + 2;
    height = static_cast<int>(std::ceil(look.width * s + look.height * c)) / 2 * 2 + 2;
  }
  CairoTexture::Painted painted = CairoTexture::Paint(
      _renderer, width, height,
      [&](cairo_t* cr) {
        // Whole pixels: the part is painted exactly as it is in the whole sprite.
        if (inPart) cairo_translate(cr, -look.part.x, -look.part.y);
        cairo_translate(cr, inPart ? look.width / 2.0 : width / 2.0,
                        inPart ? look.height / 2.0 : height / 2.0);
        cairo_rotate(cr, turn);
        cairo_scale(cr, look.flipX ? -1 : 1, look.flipY ? -1 : 1);
        cairo_translate(cr, -look.width / 2.0, -look.height / 2.0);
        if (recipe.tiled) {
          PaintTiles(cr, recipe, look);
        } else {
          auto [scaleX, scaleY] = PaintScale(recipe, look);
          cairo_scale(cr, scaleX, scaleY);
          recipe.paint(cr, look.width / scaleX, look.height / scaleY);
        }
      },
      look.greyed);
  return {painted.texture, width, height, painted.opaque};
}

void SpriteAtlas::RegisterCatalogue() {
  for (const std::string& name : SpriteArt::Names()) RegisterNative(name);
}

void SpriteAtlas::Add(const std::string& name, SpriteRecipe recipe) {
  // The key holds the name but not the recipe, so variants painted from the old recipe must go or
  // Get would keep returning them. This also destroys textures that earlier Get calls handed out
  // for this name.
  for (auto it = _painted.begin(); it != _painted.end();) {
    if (std::get<0>(it->first) == name) {
      if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
      it = _painted.erase(it);
    } else {
      ++it;
    }
  }
  _recipes[name] = std::move(recipe);
  RegisterNative(name);
}

void SpriteAtlas::RegisterNative(const std::string& name) {
  const SpriteRecipe& recipe = Recipe(name);
  engine::SpriteSizes::Register(
      name, {static_cast<float>(recipe.width), static_cast<float>(recipe.height)});
}

const AtlasSprite& SpriteAtlas::Get(const std::string& name, const SpriteLook& look) {
  if (look.width <= 0 || look.height <= 0 || look.width > LARGEST_SIDE ||
      look.height > LARGEST_SIDE) {
    return _none;
  }
  const SpriteRecipe& recipe = Recipe(name);
  // Only stretchable and tiled sprites depend on the border scale; quantise it so that tiny
  // changes do not repaint.
  int scaleKey = recipe.borders.IsSliced() || recipe.tiled
                     ? static_cast<int>(std::lround(look.borderScale * 256))
                     : 256;
  int angle = ((look.angle % 360) + 360) % 360;
  SDL_Rect part = angle == 0 ? look.part : SDL_Rect{0, 0, 0, 0};
  Key key{name,       look.width, look.height, scaleKey, look.greyed, angle,
          look.flipX, look.flipY, part.x,      part.y,   part.w,      part.h};
  auto found = _painted.find(key);
  if (found == _painted.end()) {
    SpriteLook painted = look;
    painted.borderScale = static_cast<float>(scaleKey) / 256;
    painted.angle = angle;
    painted.part = part;
    bool native = look.width == recipe.width && look.height == recipe.height && scaleKey == 256 &&
                  !look.greyed && angle == 0 && !look.flipX && !look.flipY && SDL_RectEmpty(&part);
    bool small =
        static_cast<std::size_t>(look.width) * look.height * 4 <= LARGEST_KEPT_NATIVE_BYTES;
    found =
        _painted.emplace(key, Painted{Paint(recipe, painted), 0, native && small, native}).first;
  }
  found->second.lastUsed = _frame;
  return found->second.sprite;
}

void SpriteAtlas::EndFrame() {
  ++_frame;
  for (auto it = _painted.begin(); it != _painted.end();) {
    const AtlasSprite& sprite = it->second.sprite;
    bool large = static_cast<std::size_t>(sprite.width) * sprite.height * 4 >= LARGE_BYTES;
    bool tweened = large && !it->second.native;
    if (!it->second.keep &&
        _frame - it->second.lastUsed > (tweened ? FRAMES_KEPT_LARGE : FRAMES_KEPT)) {
      if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
      it = _painted.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace App
