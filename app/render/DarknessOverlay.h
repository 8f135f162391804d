#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "app/render/LightMultiplier.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/WorldView.h"

namespace engine {
class GlobalLight2D;
class PointLight2D;
}  // namespace engine

namespace App {

// The maze's darkness. When the scene's global light is below full intensity, the world is
// multiplied by a light map: the ambient light, the point lights added to it (soft discs, or
// fans for cones), black where nothing shines. Things that shine by themselves (the drawn path,
// laser beams) are painted into the map too, so the darkness leaves them at full strength.
// Light is soft, so the map has a fraction of the screen's resolution and is scaled up
// bilinearly: by the renderer where it has a GPU, by a LightMultiplier on the software renderer,
// whose own scaled blend would cost more than the rest of the frame.
class DarknessOverlay {
 public:
  DarknessOverlay(SDL_Renderer* renderer, SpriteAtlas& atlas);
  ~DarknessOverlay();
  DarknessOverlay(const DarknessOverlay&) = delete;
  DarknessOverlay& operator=(const DarknessOverlay&) = delete;

  // Paints the self-lit things into the light map (the render target while it runs) through the
  // map's view of the world. Scaled up, an edge in the map smears over `edgeBlur` map pixels: a
  // stroke that much wider stays fully lit to its edges.
  using GlowPainter = std::function<void(const WorldView& mapView, float edgeBlur)>;

  // `paintGlows`, when given, runs after the lights are added.
  void Draw(const engine::GlobalLight2D& ambient,
            const std::vector<const engine::PointLight2D*>& lights, const WorldView& view,
            const GlowPainter& paintGlows = nullptr);

 private:
  // Radius in pixels, opening and heading in whole degrees.
  using ConeKey = std::tuple<int, int, int>;
  struct Cone {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };

  bool EnsureTextures(int width, int height, int scale);
  SDL_Texture* ConeTexture(const ConeKey& key);
  void ReleaseUnusedCones();
  // Centre and radius in light map pixels.
  void AddDisc(const engine::PointLight2D& light, engine::Vec2 centre, float radius);
  void AddCone(const engine::PointLight2D& light, engine::Vec2 centre, float radius);
  void FillLightMap(const engine::GlobalLight2D& ambient,
                    const std::vector<const engine::PointLight2D*>& lights,
                    const WorldView& mapView, const GlowPainter& paintGlows);
  // The surface the software renderer draws the screen into, when the screen can be multiplied
  // there directly: a window's own pixels, drawn unscaled from their corner, in a format the
  // multiplier reads. Null otherwise.
  SDL_Surface* DrawnSurface() const;
  // Multiplies the screen by the map read back, on the CPU: in the drawn surface when there is
  // one, else through a copy of the screen read back and put back band by band.
  void MultiplyOnCpu();
  void MultiplySurface(SDL_Surface* surface);
  void MultiplyThroughCopy();

  SDL_Renderer* _renderer;
  SpriteAtlas& _atlas;
  bool _software = false;
  SDL_Texture* _lightMap = nullptr;
  // The screen's pixels on their way back from the multiply, when that runs on the CPU.
  SDL_Texture* _picture = nullptr;
  int _width = 0;
  int _height = 0;
  int _scale = 1;
  int _mapWidth = 0;
  int _mapHeight = 0;
  std::vector<std::uint32_t> _mapPixels;
  LightMultiplier _multiplier;
  std::map<ConeKey, Cone> _cones;
  std::uint64_t _frame = 0;
};

}  // namespace App
