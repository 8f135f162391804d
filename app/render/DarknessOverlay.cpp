#include "app/render/DarknessOverlay.h"

#include <algorithm>
#include <cmath>

#include "app/art/EffectArt.h"
#include "app/render/SdlColour.h"
#include "engine/core/Object.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/PointLight2D.h"
#include "engine/util/Log.h"

namespace App {

namespace {

using engine::Vec2;

constexpr int CONE_SEGMENTS = 32;
constexpr int CONE_RINGS = 6;

SDL_Color LightColour(const engine::PointLight2D& light, float strength) {
  float k = std::clamp(light.intensity * strength, 0.0f, 1.0f);
  return {SdlColour::Byte(light.color.r * k), SdlColour::Byte(light.color.g * k),
          SdlColour::Byte(light.color.b * k), 255};
}

}  // namespace

DarknessOverlay::DarknessOverlay(SDL_Renderer* renderer, SpriteAtlas& atlas)
    : _renderer(renderer), _atlas(atlas) {}

DarknessOverlay::~DarknessOverlay() {
  if (_lightMap) SDL_DestroyTexture(_lightMap);
}

bool DarknessOverlay::EnsureLightMap(int width, int height) {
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
  SDL_SetTextureBlendMode(_lightMap, SDL_BLENDMODE_MUL);
  return true;
}

void DarknessOverlay::AddDisc(const engine::PointLight2D& light, Vec2 centre, float radius) {
  int size = static_cast<int>(std::lround(radius * 2));
  const AtlasSprite& disc =
      _atlas.Get(EffectArt::LIGHT_DISC, {size, size, 1, false, 0, false, false});
  if (!disc.texture) return;
  SDL_Color colour = LightColour(light, 1);
  SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(disc.texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(disc.texture, 255);
  SDL_Rect target{static_cast<int>(std::lround(centre.x - radius)),
                  static_cast<int>(std::lround(centre.y - radius)), size, size};
  SDL_RenderCopy(_renderer, disc.texture, nullptr, &target);
  SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_BLEND);
}

// A fan of rings whose vertex colours fall from the light's colour at the centre to black at
// the rim; added to the map, black adds nothing.
void DarknessOverlay::AddCone(const engine::PointLight2D& light, Vec2 centre, float radius) {
  Vec2 direction = light.WorldConeDirection();
  // Screen y grows downwards.
  float middle = std::atan2(-direction.y, direction.x);
  float half = light.coneAngle * 0.5f * 3.14159265f / 180;
  std::vector<SDL_Vertex> vertices;
  auto at = [&](float ring, float angle) {
    float r = radius * ring;
    float falloff = 1 - ring * ring * (3 - 2 * ring);
    return SDL_Vertex{{centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r},
                      LightColour(light, falloff),
                      {0, 0}};
  };
  for (int s = 0; s < CONE_SEGMENTS; ++s) {
    float a0 = middle - half + 2 * half * static_cast<float>(s) / CONE_SEGMENTS;
    float a1 = middle - half + 2 * half * static_cast<float>(s + 1) / CONE_SEGMENTS;
    for (int ring = 0; ring < CONE_RINGS; ++ring) {
      float r0 = static_cast<float>(ring) / CONE_RINGS;
      float r1 = static_cast<float>(ring + 1) / CONE_RINGS;
      SDL_Vertex v00 = at(r0, a0), v01 = at(r0, a1), v10 = at(r1, a0), v11 = at(r1, a1);
      vertices.insert(vertices.end(), {v00, v10, v11, v00, v11, v01});
    }
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_ADD);
  SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     nullptr, 0);
}

void DarknessOverlay::Draw(const engine::GlobalLight2D& ambient,
                           const std::vector<const engine::PointLight2D*>& lights,
                           const WorldView& view) {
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
    if (radius <= 0) continue;
    SDL_Rect reach{static_cast<int>(std::floor(centre.x - radius)),
                   static_cast<int>(std::floor(centre.y - radius)),
                   static_cast<int>(std::ceil(radius * 2)) + 1,
                   static_cast<int>(std::ceil(radius * 2)) + 1};
    if (SDL_RectEmpty(&lit)) {
      lit = reach;
    } else {
      SDL_UnionRect(&lit, &reach, &lit);
    }
  }
  if (!SDL_IntersectRect(&lit, &screenRect, &lit)) lit = {0, 0, 0, 0};
  DimOutside(dim, screenRect, lit);
  if (SDL_RectEmpty(&lit)) return;

  SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, _lightMap);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, dim.r, dim.g, dim.b, 255);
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
  SDL_SetRenderTarget(_renderer, previousTarget);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(_renderer, _lightMap, &lit, &lit);
}

void DarknessOverlay::DimOutside(SDL_Color dim, const SDL_Rect& screen, const SDL_Rect& lit) {
  bool black = dim.r == 0 && dim.g == 0 && dim.b == 0;
  SDL_SetRenderDrawBlendMode(_renderer, black ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_MUL);
  SDL_SetRenderDrawColor(_renderer, dim.r, dim.g, dim.b, 255);
  if (SDL_RectEmpty(&lit)) {
    SDL_RenderFillRect(_renderer, &screen);
  } else {
    const SDL_Rect bands[] = {
        {0, 0, screen.w, lit.y},
        {0, lit.y + lit.h, screen.w, screen.h - lit.y - lit.h},
        {0, lit.y, lit.x, lit.h},
        {lit.x + lit.w, lit.y, screen.w - lit.x - lit.w, lit.h},
    };
    for (const SDL_Rect& band : bands) {
      if (!SDL_RectEmpty(&band)) SDL_RenderFillRect(_renderer, &band);
    }
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace App
