#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/render/DarknessOverlay.h"
#include "app/render/FigureDrawer.h"
#include "app/render/ParticleDrawer.h"
#include "app/render/PolylineDrawer.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/SpriteDrawer.h"
#include "app/render/WorldView.h"

namespace engine {
class LineRenderer;
class RenderQueue;
struct RenderItem;
}  // namespace engine

namespace App {

// Draws the scene's render queue through the main camera, in sorting order: sprites, lines,
// skeletal figures and particle bursts; then the darkness of a dim global light, in which lines
// and glowing art keep shining; then, over the darkness, the guides that must be seen in it.
class WorldDrawer {
 public:
  WorldDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas);

  void Draw(const engine::RenderQueue& queue, const WorldView& view);
  // Whether the first thing drawn hides the whole screen (an opaque backdrop), so nothing needs
  // painting under it.
  [[nodiscard]] bool CoversScreen(const engine::RenderQueue& queue, const WorldView& view);

 private:
  [[nodiscard]] std::optional<SpritePlacement> PlacementOf(const engine::RenderItem& item,
                                                           const WorldView& view);
  void DrawSprite(const engine::RenderItem& item, const WorldView& view);
  void ScreenPoints(const engine::LineRenderer& line, const WorldView& view);
  void DrawLine(const engine::RenderItem& item, const WorldView& view);
  // Whether the item shines by itself in the dark: every line (a path drawn in the dark must stay
  // readable) and the sprites whose art is a light.
  [[nodiscard]] bool Glows(const engine::RenderItem& item);
  // Whether the item is a guide drawn over the darkness rather than under it.
  [[nodiscard]] bool AboveDark(const engine::RenderItem& item);
  // Through the light map's view; a line's stroke `widening` pixels wider.
  void PaintGlow(const engine::RenderItem& item, const WorldView& mapView, float widening);
  void DrawPlainMesh(const engine::RenderItem& item, const WorldView& view);
  // Multiplies what is drawn so far by the light map, the glows collected so far shining, then
  // draws the guides held back to stand over it.
  void DrawDarkness(const engine::RenderQueue& queue, const WorldView& view);

  SDL_Renderer* _renderer;
  SpriteAtlas& _atlas;
  SpriteDrawer _sprites;
  PolylineDrawer _lines;
  FigureDrawer _figures;
  ParticleDrawer _particles;
  DarknessOverlay _darkness;
  std::vector<engine::Vec2> _points;
  std::vector<const engine::RenderItem*> _glowing;
  std::vector<const engine::RenderItem*> _aboveDark;
};

}  // namespace App
