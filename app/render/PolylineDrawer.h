#pragma once

#include <SDL.h>

#include <vector>

#include "engine/math/Vec2.h"

namespace App {

// What sets a line apart from the lines it crosses: a rim `outline` pixels wide on each side,
// and `dash`-pixel stripes with gaps as long along its middle (0: none of either).
struct PolylineStyle {
  float outline = 0;
  SDL_Color outlineColour{0, 0, 0, 255};
  float dash = 0;
  SDL_Color dashColour{255, 255, 255, 255};
};

// Thick polylines with round caps and joins, their colour blending along their length, drawn
// with SDL_RenderGeometry. Gentle bends are mitred into one continuous strip; sharp ones get a
// round joint. A one-pixel feather of fading alpha around every edge makes them look
// anti-aliased.
class PolylineDrawer {
 public:
  explicit PolylineDrawer(SDL_Renderer* renderer) : _renderer(renderer) {}

  // `points` in screen pixels; `width` in pixels; colours at the first and last point.
  void Draw(const std::vector<engine::Vec2>& points, float width, SDL_Color start, SDL_Color end);
  // The same line over its rim, under its stripes.
  void Draw(const std::vector<engine::Vec2>& points, float width, SDL_Color start, SDL_Color end,
            const PolylineStyle& style);
  // A filled disc with the same feathered edge.
  void Disc(engine::Vec2 centre, float radius, SDL_Color colour);

 private:
  struct Node {
    engine::Vec2 position;
    SDL_Color colour;
  };
  void AddQuad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, SDL_Color ca,
               SDL_Color cb, SDL_Color cc, SDL_Color cd, std::vector<SDL_Vertex>& out) const;
  void AddFan(engine::Vec2 centre, float radius, SDL_Color colour, float from, float sweep);
  void AddDisc(engine::Vec2 centre, float radius, SDL_Color colour);
  void AddCap(engine::Vec2 centre, float radius, SDL_Color colour, engine::Vec2 outwards);
  void Flush();
  void DrawDashes(const std::vector<engine::Vec2>& points, float width, float dash,
                  SDL_Color colour);

  SDL_Renderer* _renderer;
  std::vector<SDL_Vertex> _feather;
  std::vector<SDL_Vertex> _core;
};

}  // namespace App
