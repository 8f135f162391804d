#pragma once

#include <SDL.h>

#include <vector>

#include "app/render/SpriteAtlas.h"
#include "app/render/WorldView.h"

namespace engine {
class GlobalLight2D;
class PointLight2D;
}  // namespace engine

namespace App {

// The maze's darkness. When the scene's global light is below full intensity, a light map at
// half the screen's resolution is filled with the ambient light, the point lights are added to
// it (soft discs, or fans for cones), and it is multiplied over the drawn world
// (SDL_BLENDMODE_MUL): black where nothing shines, the scene as it is under a full light.
class DarknessOverlay {
 public:
  DarknessOverlay(SDL_Renderer* renderer, SpriteAtlas& atlas);
  ~DarknessOverlay();
  DarknessOverlay(const DarknessOverlay&) = delete;
  DarknessOverlay& operator=(const DarknessOverlay&) = delete;

  void Draw(const engine::GlobalLight2D& ambient,
            const std::vector<const engine::PointLight2D*>& lights, const WorldView& view);

 private:
  bool EnsureLightMap(int width, int height);
  void AddDisc(const engine::PointLight2D& light, engine::Vec2 centre, float radius);
  void AddCone(const engine::PointLight2D& light, engine::Vec2 centre, float radius);

  SDL_Renderer* _renderer;
  SpriteAtlas& _atlas;
  SDL_Texture* _lightMap = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace App
