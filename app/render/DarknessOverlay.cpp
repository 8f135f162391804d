/*
 * Darkens the current render target in two areas that do not overlap. Draw first collects the
 * screen rectangle that the lights and glows can reach, and DimOutside darkens the rest directly.
 * Inside the rectangle, the light map is filled with the ambient colour, lights are added, glows
 * are painted on top, and the map is multiplied over the world. Discs come from the sprite atlas,
 * while cones are painted on demand and cached here until they go unused. The world must already
 * be drawn when Draw is called, since it works on the pixels it finds.
 */
#include "app/render/DarknessOverlay.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "app/art/EffectArt.h"
#include "app/render/CairoTexture.h"
#include "app/render/SdlColour.h"
#include "engine/core/Object.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/PointLight2D.h"
#include "engine/util/Log.h"

namespace App {

namespace {

using engine::Vec2;

// A cone texture not used for this many frames is released.
constexpr std::uint64_t FRAMES_KEPT = 60;
// A cone's sides fade over this share of its half opening, in this many steps.
constexpr double SIDE_FADE = 0.35;
constexpr int SIDE_LAYERS = 8;

// Puts the light's strength into its colour, because additive drawing has no other use for it
// here. Intensity above 1 counts as 1.
SDL_Color LightColour(const engine::PointLight2D& light, float strength) {
  float k = std::clamp(light.intensity * strength, 0.0f, 1.0f);
  return {SdlColour::Byte(light.color.r * k), SdlColour::Byte(light.color.g * k),
          SdlColour::Byte(light.color.b * k), 255};
}

// The screen pixels a light can reach: its disc, or for a cone only the wedge's bounds.
SDL_Rect Reach(const engine::PointLight2D& light, Vec2 centre, float radius) {
  float left = centre.x - radius;
  float right = centre.x + radius;
  float top = centre.y - radius;
  float bottom = centre.y + radius;
  if (light.IsCone()) {
    Vec2 direction = light.WorldConeDirection();
    // The world's y grows upwards and the screen's downwards, hence the minus sign.
    float middle = std::atan2(-direction.y, direction.x);
    float half = light.coneAngle * 0.5f * static_cast<float>(M_PI) / 180;
    // The bounds start as the tip alone and grow with points along the arc. A cone of 90 degrees
    // pointing right with radius 100 reaches from 0 to 100 in x and about 71 up and down.
    left = right = centre.x;
    top = bottom = centre.y;
    const int samples = 24;
    for (int i = 0; i <= samples; ++i) {
      float angle = middle - half + 2 * half * static_cast<float>(i) / samples;
      float x = centre.x + std::cos(angle) * radius;
      float y = centre.y + std::sin(angle) * radius;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Leaves a margin around the exact bounds, as the textures are placed at rounded positions. A
  // left of 10.4 and a right of 20.2 give x = 9 and a width of 14.
  int x = static_cast<int>(std::floor(left)) - 1;
  int y = static_cast<int>(std::floor(top)) - 1;
  return {x, y, static_cast<int>(std::ceil(right)) + 2 - x,
          static_cast<int>(std::ceil(bottom)) + 2 - y};
}

}  // namespace

DarknessOverlay::DarknessOverlay(SDL_Renderer* renderer, SpriteAtlas& atlas)
    : _renderer(renderer), _atlas(atlas) {}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
DarknessOverlay::~DarknessOverlay() {
  if (_lightMap) SDL_DestroyTexture(_lightMap);
  for (auto& [key, cone] : _cones) {
    if (cone.texture) SDL_DestroyTexture(cone.texture);
  }
}

void DarknessOverlay::ReleaseUnusedCones() {
  ++_frame;
  for (auto it = _cones.begin(); it != _cones.end();) {
    // A cone last used in frame 100 is kept through frame 160 and released in frame 161.
    if (_frame - it->second.lastUsed > FRAMES_KEPT) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = _cones.erase(it);
    } else {
      ++it;
    }
  }
}

bool DarknessOverlay::EnsureLightMap(int width, int height) {
  // The map is kept from frame to frame and replaced only when the screen size changes. After a
  // failure the pointer is null, so the next call tries again.
  if (_lightMap && width == _width && height == _height) return true;
  if (_lightMap) SDL_DestroyTexture(_lightMap);
  _lightMap = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
  if (!_lightMap) {
    engine::Log::Error("app: no light map texture (", SDL_GetError(), "); the maze is drawn lit");
    return false;
  }
  _width = width;
  _height = height;
  // The map is opaque, so MOD multiplies exactly as MUL would, and faster.
  SDL_SetTextureBlendMode(_lightMap, SDL_BLENDMODE_MOD);
  return true;
}

void DarknessOverlay::AddDisc(const engine::PointLight2D& light, Vec2 centre, float radius) {
  int size = static_cast<int>(std::lround(radius * 2));
  const AtlasSprite& disc =
      _atlas.Get(EffectArt::LIGHT_DISC, {size, size, 1, false, 0, false, false});
  if (!disc.texture) return;
  SDL_Color colour = LightColour(light, 1);
  // Adding lets overlapping lights brighten each other instead of the later one covering the
  // earlier. The texture belongs to the atlas, so its blend mode is set back to BLEND after the
  // copy.
  SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(disc.texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(disc.texture, 255);
  SDL_Rect target{static_cast<int>(std::lround(centre.x - radius)),
                  static_cast<int>(std::lround(centre.y - radius)), size, size};
  SDL_RenderCopy(_renderer, disc.texture, nullptr, &target);
  SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_BLEND);
}

// A cone is a soft wedge painted by Cairo once per radius, opening and direction (in whole
// degrees) and added to the map like the discs.
void DarknessOverlay::AddCone(const engine::PointLight2D& light, Vec2 centre, float radius) {
  Vec2 direction = light.WorldConeDirection();
  // Screen y grows downwards.
  int heading = static_cast<int>(std::lround(std::atan2(-direction.y, direction.x) * 180 / M_PI));
  // Brings the angle into 0..359 so that one direction has one key: -90 becomes 270, and -180 and
  // 180 both become 180.
  heading = ((heading % 360) + 360) % 360;
  // Rounding lets a light that moves or turns only slightly reuse its texture instead of painting
  // a new one.
  ConeKey key{static_cast<int>(std::lround(radius)), static_cast<int>(std::lround(light.coneAngle)),
              heading};
  SDL_Texture* cone = ConeTexture(key);
  if (!cone) return;
  SDL_Color colour = LightColour(light, 1);
  SDL_SetTextureColorMod(cone, colour.r, colour.g, colour.b);
  // Must match the size used in ConeTexture: the radius on both sides plus a border of one pixel,
  // which puts the tip in the middle.
  int size = 2 * std::get<0>(key) + 2;
  SDL_Rect target{static_cast<int>(std::lround(centre.x)) - size / 2,
                  static_cast<int>(std::lround(centre.y)) - size / 2, size, size};
  SDL_RenderCopy(_renderer, cone, nullptr, &target);
}

SDL_Texture* DarknessOverlay::ConeTexture(const ConeKey& key) {
  auto found = _cones.find(key);
  if (found != _cones.end()) {
    // Marks the cone as used in this frame, which keeps ReleaseUnusedCones from dropping it.
    found->second.lastUsed = _frame;
    return found->second.texture;
  }
  auto [radius, opening, heading] = key;
  // Refuses a radius that rounds to nothing and limits the texture to 8194 pixels a side.
  if (radius <= 0 || radius > 4096) return nullptr;
  int size = 2 * radius + 2;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  double c = size / 2.0;
  // Half the opening, in radians: 90 degrees gives 45 degrees, about 0.785.
  double half = opening * M_PI / 360;
  double middle = heading * M_PI / 180;
  cairo_pattern_t* falloff = cairo_pattern_create_radial(c, c, 0, c, c, radius);
  const int stops = 8;
  for (int i = 0; i <= stops; ++i) {
    double r = static_cast<double>(i) / stops;
    // A smooth curve from 1 at the tip through 0.5 at half the radius to 0 at the edge. Each wedge
    // gets an eighth of it, so that all of them together reach full light.
    cairo_pattern_add_color_stop_rgba(falloff, r, 1, 1, 1, (1 - r * r * (3 - 2 * r)) / SIDE_LAYERS);
  }
  cairo_set_source(cr, falloff);
  // Nested wedges added up soften its sides as the falloff softens its reach: full light along
  // the middle, fading over the outer part of the opening.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int layer = 0; layer < SIDE_LAYERS; ++layer) {
    // For a half opening of 40 degrees the wedges spread 26, 28 and so on up to 40 degrees to each
    // side. Up to 26 degrees all eight overlap; at 33 degrees only four do, which gives half the
    // light.
    double spread = half * (1 - SIDE_FADE + SIDE_FADE * layer / (SIDE_LAYERS - 1));
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, radius, middle - spread, middle + spread);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(falloff);
  cairo_destroy(cr);
  SDL_Texture* texture = CairoTexture::Upload(_renderer, surface);
  cairo_surface_destroy(surface);
  // The mode stays with the cached texture, so AddCone need not set it on each draw.
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  _cones[key] = Cone{texture, _frame};
  return texture;
}

void DarknessOverlay::Draw(const engine::GlobalLight2D& ambient,
                           const std::vector<const engine::PointLight2D*>& lights,
                           const WorldView& view, const SDL_Rect& glowReach,
                           const std::function<void()>& paintGlows) {
  // Runs before the early returns so that cones also age in frames that draw nothing.
  ReleaseUnusedCones();
  Vec2 screen = view.Screen();
  int width = static_cast<int>(screen.x);
  int height = static_cast<int>(screen.y);
  if (width <= 0 || height <= 0 || !EnsureLightMap(width, height)) return;
  float k = std::clamp(ambient.intensity, 0.0f, 1.0f);
  SDL_Color dim{SdlColour::Byte(ambient.color.r * k), SdlColour::Byte(ambient.color.g * k),
                SdlColour::Byte(ambient.color.b * k), 255};
  // Only the lights' surroundings need a light map; elsewhere the world is simply dimmed, which
  // spares the software renderer a whole-screen multiply.
  SDL_Rect screenRect{0, 0, width, height};
  SDL_Rect lit{0, 0, 0, 0};
  for (const engine::PointLight2D* light : lights) {
    Vec2 centre = view.ToScreen(light->GetObject().Position());
    float radius = light->radius * view.PixelsPerUnit();
    // A light without reach must not widen the lit area; the drawing loop below skips the same
    // lights.
    if (radius <= 0) continue;
    SDL_Rect reach = Reach(*light, centre, radius);
    if (SDL_RectEmpty(&lit)) {
      lit = reach;
    } else {
      SDL_UnionRect(&lit, &reach, &lit);
    }
  }
  if (paintGlows && !SDL_RectEmpty(&glowReach)) {
    if (SDL_RectEmpty(&lit)) {
      lit = glowReach;
    } else {
      SDL_UnionRect(&lit, &glowReach, &lit);
    }
  }
  // A light wholly off the screen leaves nothing lit, and then DimOutside covers the entire
  // screen.
  if (!SDL_IntersectRect(&lit, &screenRect, &lit)) lit = {0, 0, 0, 0};
  // Has to come before the render target is switched, since it darkens the world itself and not
  // the map.
  DimOutside(dim, screenRect, lit);
  if (SDL_RectEmpty(&lit)) return;

  SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, _lightMap);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, dim.r, dim.g, dim.b, 255);
  // Only the lit part is reset. The rest of the map may hold old pixels, but it is not copied
  // either.
  SDL_RenderFillRect(_renderer, &lit);
  for (const engine::PointLight2D* light : lights) {
    Vec2 centre = view.ToScreen(light->GetObject().Position());
    float radius = light->radius * view.PixelsPerUnit();
    if (radius <= 0) continue;
    if (light->IsCone()) {
      AddCone(*light, centre, radius);
    } else {
      AddDisc(*light, centre, radius);
    }
  }
  if (paintGlows) {
    // Glows are blended over the lights rather than added, so an opaque white one leaves the world
    // below it unchanged.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    paintGlows();
  }
  SDL_SetRenderTarget(_renderer, previousTarget);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  // Source and target are the same rectangle because the map has the screen's size. Ambient light
  // of 0.2 plus a light of 0.5 leaves the world at 0.7 of its brightness; sums above 1 stop at
  // full.
  SDL_RenderCopy(_renderer, _lightMap, &lit, &lit);
}

void DarknessOverlay::DimOutside(SDL_Color dim, const SDL_Rect& screen, const SDL_Rect& lit) {
  // Multiplying by the ambient colour is the MOD blend of an opaque colour, which the software
  // renderer does several times faster than MUL or blending towards black; a black light is a
  // plain fill.
  if (dim.r == 0 && dim.g == 0 && dim.b == 0) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_MOD);
  }
  SDL_SetRenderDrawColor(_renderer, dim.r, dim.g, dim.b, 255);
  if (SDL_RectEmpty(&lit)) {
    SDL_RenderFillRect(_renderer, &screen);
  } else {
    // Full-width bands above and below, then strips to the left and right. They must not overlap,
    // or pixels would be darkened twice. With an 800x600 screen and a lit area of 100x50 at (300,
    // 200), they measure 800x200, 800x350, 300x50 and 400x50. This relies on the lit area being
    // clipped to the screen.
    const SDL_Rect bands[] = {
        {0, 0, screen.w, lit.y},
        {0, lit.y + lit.h, screen.w, screen.h - lit.y - lit.h},
        {0, lit.y, lit.x, lit.h},
        {lit.x + lit.w, lit.y, screen.w - lit.x - lit.w, lit.h},
    };
    for (const SDL_Rect& band : bands) {
      // A lit area that touches a screen edge leaves an empty band on that side.
      if (!SDL_RectEmpty(&band)) SDL_RenderFillRect(_renderer, &band);
    }
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace App
