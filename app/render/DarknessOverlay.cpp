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

// A light map pixel covers this many screen pixels across for each this many pixels of screen
// width: 2 on the 540-pixel reference phone, 4 at 1080. Light edges stay soft either way, and
// a drawn path is several map pixels wide at every size.
constexpr int SCREEN_WIDTH_PER_SCALE_STEP = 270;
constexpr int LARGEST_MAP_SCALE = 8;
// Screen rows multiplied at a time on the CPU: a band of the largest screens fits the cache.
constexpr int BAND_ROWS = 48;

// How many screen pixels across one light map pixel covers on a screen this wide.
int MapScale(int screenWidth) {
  int steps = (screenWidth + SCREEN_WIDTH_PER_SCALE_STEP / 2) / SCREEN_WIDTH_PER_SCALE_STEP;
  return std::clamp(steps, 1, LARGEST_MAP_SCALE);
}

}  // namespace

DarknessOverlay::DarknessOverlay(SDL_Renderer* renderer, SpriteAtlas& atlas)
    : _renderer(renderer), _atlas(atlas) {
  SDL_RendererInfo info;
  _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

DarknessOverlay::~DarknessOverlay() {
  if (_lightMap) SDL_DestroyTexture(_lightMap);
  if (_picture) SDL_DestroyTexture(_picture);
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

bool DarknessOverlay::EnsureTextures(int width, int height, int scale) {
  if (_lightMap && width == _width && height == _height && scale == _scale) return true;
  if (_lightMap) SDL_DestroyTexture(_lightMap);
  if (_picture) SDL_DestroyTexture(_picture);
  _picture = nullptr;
  _width = width;
  _height = height;
  _scale = scale;
  _mapWidth = (width + scale - 1) / scale;
  _mapHeight = (height + scale - 1) / scale;
  _lightMap = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                _mapWidth, _mapHeight);
  if (_lightMap && _software) {
    _picture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
  }
  if (!_lightMap || (_software && !_picture)) {
    engine::Log::Error("app: no light map texture (", SDL_GetError(), "); the maze is drawn lit");
    if (_lightMap) SDL_DestroyTexture(_lightMap);
    _lightMap = nullptr;
    return false;
  }
  // The map is opaque, so MOD multiplies exactly as MUL would, and faster.
  SDL_SetTextureBlendMode(_lightMap, SDL_BLENDMODE_MOD);
  SDL_SetTextureScaleMode(_lightMap, SDL_ScaleModeLinear);
  if (_picture) SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
  _mapPixels.resize(_software ? static_cast<std::size_t>(_mapWidth) * _mapHeight : 0);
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
    found->second.lastUsed = _frame;
    return found->second.texture;
  }
  auto [radius, opening, heading] = key;
  if (radius <= 0 || radius > 4096) return nullptr;
  int size = 2 * radius + 2;
  SDL_Texture* texture =
      // The key's parts are copied in: clang 14 (the browser build's) captures no structured
      // binding.
      CairoTexture::Paint(
          _renderer, size, size,
          [&, radius = radius, opening = opening, heading = heading](cairo_t* cr) {
            double c = size / 2.0;
            double half = opening * M_PI / 360;
            double middle = heading * M_PI / 180;
            cairo_pattern_t* falloff = cairo_pattern_create_radial(c, c, 0, c, c, radius);
            const int stops = 8;
            for (int i = 0; i <= stops; ++i) {
              double r = static_cast<double>(i) / stops;
              cairo_pattern_add_color_stop_rgba(falloff, r, 1, 1, 1,
                                                (1 - r * r * (3 - 2 * r)) / SIDE_LAYERS);
            }
            cairo_set_source(cr, falloff);
            // Nested wedges added up soften its sides as the falloff softens its
            // reach: full light along the middle, fading over the outer part of the
            // opening.
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            for (int layer = 0; layer < SIDE_LAYERS; ++layer) {
              double spread = half * (1 - SIDE_FADE + SIDE_FADE * layer / (SIDE_LAYERS - 1));
              cairo_move_to(cr, c, c);
              cairo_arc(cr, c, c, radius, middle - spread, middle + spread);
              cairo_close_path(cr);
              cairo_fill(cr);
            }
            cairo_pattern_destroy(falloff);
          })
          .texture;
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  _cones[key] = Cone{texture, _frame};
  return texture;
}

void DarknessOverlay::FillLightMap(const engine::GlobalLight2D& ambient,
                                   const std::vector<const engine::PointLight2D*>& lights,
                                   const WorldView& mapView, const GlowPainter& paintGlows) {
  float k = std::clamp(ambient.intensity, 0.0f, 1.0f);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, SdlColour::Byte(ambient.color.r * k),
                         SdlColour::Byte(ambient.color.g * k), SdlColour::Byte(ambient.color.b * k),
                         255);
  SDL_RenderFillRect(_renderer, nullptr);
  for (const engine::PointLight2D* light : lights) {
    Vec2 centre = mapView.ToScreen(light->GetObject().Position());
    float radius = light->radius * mapView.PixelsPerUnit();
    if (radius <= 0) continue;
    if (light->IsCone()) {
      AddCone(*light, centre, radius);
    } else {
      AddDisc(*light, centre, radius);
    }
  }
  if (paintGlows) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    paintGlows(mapView, _scale > 1 ? 1.0f : 0.0f);
  }
}

SDL_Surface* DarknessOverlay::DrawnSurface() const {
  SDL_Window* window = SDL_RenderGetWindow(_renderer);
  if (!window || SDL_GetRenderTarget(_renderer) || SDL_RenderIsClipEnabled(_renderer)) {
    return nullptr;
  }
  SDL_Rect viewport;
  SDL_RenderGetViewport(_renderer, &viewport);
  float scaleX = 0;
  float scaleY = 0;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  if (viewport.x < 0 || viewport.y < 0 || scaleX != 1 || scaleY != 1) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // The map's alpha is opaque, so the fourth byte is kept whether it is alpha or unused.
  bool readable = surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                              surface->format->format == SDL_PIXELFORMAT_RGB888);
  bool fits = readable && surface->w >= viewport.x + _width && surface->h >= viewport.y + _height;
  return fits ? surface : nullptr;
}

void DarknessOverlay::MultiplySurface(SDL_Surface* surface) {
  // The world's drawing may still be queued.
  SDL_RenderFlush(_renderer);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // The screen is the viewport's part of the window, framed by bars on a window of another shape.
  SDL_Rect viewport;
  SDL_RenderGetViewport(_renderer, &viewport);
  auto* corner = static_cast<std::uint8_t*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(viewport.y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(viewport.x) * 4;
  _multiplier.MultiplyRows(reinterpret_cast<std::uint32_t*>(corner), 0, _height, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void DarknessOverlay::MultiplyOnCpu() {
  _multiplier.SetMap(_mapPixels.data(), _mapWidth, _mapHeight, _width, _height, _scale);
  SDL_Surface* surface = DrawnSurface();
  if (surface) {
    MultiplySurface(surface);
  } else {
    MultiplyThroughCopy();
  }
}

void DarknessOverlay::MultiplyThroughCopy() {
  // Band by band, each read straight into the texture that puts it back and multiplied there
  // while it is still in the cache.
  for (int top = 0; top < _height; top += BAND_ROWS) {
    SDL_Rect band{0, top, _width, std::min(BAND_ROWS, _height - top)};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_picture, &band, &pixels, &pitch) != 0) return;
    bool read =
        SDL_RenderReadPixels(_renderer, &band, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    if (read) _multiplier.MultiplyRows(static_cast<std::uint32_t*>(pixels), top, band.h, pitch);
    SDL_UnlockTexture(_picture);
    if (!read) return;
    SDL_RenderCopy(_renderer, _picture, &band, &band);
  }
}

void DarknessOverlay::Draw(const engine::GlobalLight2D& ambient,
                           const std::vector<const engine::PointLight2D*>& lights,
                           const WorldView& view, const GlowPainter& paintGlows) {
  ReleaseUnusedCones();
  Vec2 screen = view.Screen();
  int width = static_cast<int>(screen.x);
  int height = static_cast<int>(screen.y);
  if (width <= 0 || height <= 0 || !EnsureTextures(width, height, MapScale(width))) return;
  SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, _lightMap);
  FillLightMap(ambient, lights, view.Scaled(1.0f / static_cast<float>(_scale)), paintGlows);
  bool readBack = _software && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                    _mapPixels.data(), _mapWidth * 4) == 0;
  SDL_SetRenderTarget(_renderer, previousTarget);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  if (readBack) {
    MultiplyOnCpu();
  } else {
    SDL_Rect covered{0, 0, _mapWidth * _scale, _mapHeight * _scale};
    SDL_RenderCopy(_renderer, _lightMap, nullptr, &covered);
  }
}

}  // namespace App
