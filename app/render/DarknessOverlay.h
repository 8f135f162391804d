#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "app/render/SpriteAtlas.h"
#include "app/render/WorldView.h"

namespace engine {
class GlobalLight2D;
class PointLight2D;
}  // namespace engine

namespace App {

// The maze's darkness. When the scene's global light is below full intensity, the world is
// multiplied by the ambient light (SDL_BLENDMODE_MOD): black where nothing shines. Around the
// point lights a light map is filled with the ambient light, the lights are added to it (soft
// discs, or fans for cones) and it is multiplied over that part of the world instead. Things
// that shine by themselves (the drawn path, laser beams) are painted into the map too, so the
// darkness leaves them at full strength.
class DarknessOverlay {
 public:
  DarknessOverlay(SDL_Renderer* renderer, SpriteAtlas& atlas);
  ~DarknessOverlay();
  DarknessOverlay(const DarknessOverlay&) = delete;
  DarknessOverlay& operator=(const DarknessOverlay&) = delete;

  // `paintGlows`, when given, paints the self-lit things into the light map (the render target
  // while it runs) after the lights; `glowReach` bounds what it paints, in screen pixels.
  void Draw(const engine::GlobalLight2D& ambient,
            const std::vector<const engine::PointLight2D*>& lights, const WorldView& view,
            const SDL_Rect& glowReach = {0, 0, 0, 0},
            const std::function<void()>& paintGlows = nullptr);

 private:
  // Radius in pixels, opening and heading in whole degrees.
  using ConeKey = std::tuple<int, int, int>;
  struct Cone {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };

  bool EnsureLightMap(int width, int height);
  SDL_Texture* ConeTexture(const ConeKey& key);
  void ReleaseUnusedCones();
  void AddDisc(const engine::PointLight2D& light, engine::Vec2 centre, float radius);
  void AddCone(const engine::PointLight2D& light, engine::Vec2 centre, float radius);
  // Multiplies the screen outside `lit` by `dim` (a plain fill when that is black).
  void DimOutside(SDL_Color dim, const SDL_Rect& screen, const SDL_Rect& lit);

  SDL_Renderer* _renderer;
  SpriteAtlas& _atlas;
  SDL_Texture* _lightMap = nullptr;
  int _width = 0;
  int _height = 0;
  std::map<ConeKey, Cone> _cones;
  std::uint64_t _frame = 0;
};

}  // namespace App
