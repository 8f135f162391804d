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

// The light map is drawn at this fraction of the screen and stretched smoothly over it.
constexpr float LIGHT_MAP_SCALE = 0.5f;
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
  SDL_SetTextureScaleMode(_lightMap, SDL_ScaleModeLinear);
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
  int width = std::max(1, static_cast<int>(screen.x * LIGHT_MAP_SCALE));
  int height = std::max(1, static_cast<int>(screen.y * LIGHT_MAP_SCALE));
  if (!EnsureLightMap(width, height)) return;
  SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, _lightMap);
  float k = std::clamp(ambient.intensity, 0.0f, 1.0f);
  SDL_SetRenderDrawColor(_renderer, SdlColour::Byte(ambient.color.r * k),
                         SdlColour::Byte(ambient.color.g * k), SdlColour::Byte(ambient.color.b * k),
                         255);
  SDL_RenderClear(_renderer);
  for (const engine::PointLight2D* light : lights) {
    Vec2 centre = view.ToScreen(light->GetObject().Position()) * LIGHT_MAP_SCALE;
    float radius = light->radius * view.PixelsPerUnit() * LIGHT_MAP_SCALE;
    if (radius <= 0) continue;
    if (light->IsCone()) {
      AddCone(*light, centre, radius);
    } else {
      AddDisc(*light, centre, radius);
    }
  }
  SDL_SetRenderTarget(_renderer, previousTarget);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(_renderer, _lightMap, nullptr, nullptr);
}

}  // namespace App
