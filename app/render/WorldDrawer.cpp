/*
 * Paints a sorted render queue, turning world positions and sizes into screen pixels through the
 * view and handing each item to the drawer for its kind. When the ambient light is below full
 * intensity, Draw also gathers glowing items and holds back those meant to stand above the dark.
 * DrawDarkness then runs once, at the first item past the scene's sorting orders or after the last
 * item, and uses both lists. They point into the queue, which must stay unchanged during Draw.
 */
#include "app/render/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/render/SdlColour.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"

namespace App {

namespace {

using engine::Color;

constexpr float ART_PIXELS_PER_UNIT = 100;
// How far a glowing sprite's halo reaches past its edges (world units), and how strong it is.
constexpr float HALO_SPREAD = 0.3f;
constexpr int HALO_ALPHA = 130;
// The inputs of the clipped-model shader: a screen rectangle as fractions of the screen from its
// lower-left corner, the soft-edge sharpness riding along (drawn hard here).
constexpr const char* CLIP_WIDTH = "_PanelSizeX";
constexpr const char* CLIP_HEIGHT = "_PanelSizeY";
constexpr const char* CLIP_OFFSET = "_PanelOffsetAndSharpness";

Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The screen rectangle a renderer's material clips it to, if its shader has one.
std::optional<SDL_Rect> MaterialClip(const engine::Material& material, engine::Vec2 screen) {
  // The clip applies when all three inputs are present. Their y runs upwards, SDL's downwards: on
  // a screen 1000 pixels high, an offset of 0.25 and a height of 0.25 give a top of 500 and a
  // bottom of 750.
  std::optional<float> width = material.GetFloat(CLIP_WIDTH);
  std::optional<float> height = material.GetFloat(CLIP_HEIGHT);
  std::optional<engine::Vec4> offset = material.GetVector(CLIP_OFFSET);
  if (!width || !height || !offset) return std::nullopt;
  float left = offset->x * screen.x;
  float top = screen.y - (offset->y + *height) * screen.y;
  return SDL_Rect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                  static_cast<int>(std::ceil(*width * screen.x)),
                  static_cast<int>(std::ceil(*height * screen.y))};
}

}  // namespace

WorldDrawer::WorldDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas)
    : _renderer(renderer),
      _atlas(atlas),
      _sprites(renderer, atlas),
      _lines(renderer),
      _figures(_sprites),
      _particles(_sprites),
      _darkness(renderer, atlas) {}

// Shared by drawing, glow and the cover test, so that they agree on where a sprite lies. Empty for
// items that are not sprites or name no sprite.
std::optional<SpritePlacement> WorldDrawer::PlacementOf(const engine::RenderItem& item,
                                                        const WorldView& view) {
  const auto* renderer = item.As<engine::SpriteRenderer>();
  if (!renderer || renderer->sprite.empty()) return std::nullopt;
  const SpriteRecipe& sprite = _atlas.Recipe(renderer->sprite);
  float ppu = view.PixelsPerUnit();
  SpritePlacement placement;
  placement.pivot = view.ToScreen(item.position);
  placement.width = std::fabs(renderer->size.x * item.scale.x) * ppu;
  placement.height = std::fabs(renderer->size.y * item.scale.y) * ppu;
  placement.flipX = renderer->flipX != (item.scale.x < 0);
  placement.flipY = item.scale.y < 0;
  // Mirroring the art moves its pivot too: 0.2 becomes 0.8, keeping the same point of the art on
  // the item's position.
  placement.anchorX = static_cast<float>(placement.flipX ? 1 - sprite.pivotX : sprite.pivotX);
  placement.anchorY = static_cast<float>(placement.flipY ? 1 - sprite.pivotY : sprite.pivotY);
  placement.angle = -item.rotation;
  // A beam is laid so that its long side is the width: 10 by 80 becomes 80 by 10, turned a further
  // 90 degrees. PaintGlow counts on this when it enlarges the height alone.
  if (sprite.beam && placement.height > placement.width) {
    std::swap(placement.width, placement.height);
    placement.angle += 90;
  }
  placement.borderScale = ppu / ART_PIXELS_PER_UNIT;
  placement.tint = SdlColour::From(Times(renderer->color, renderer->material.color));
  return placement;
}

void WorldDrawer::DrawSprite(const engine::RenderItem& item, const WorldView& view) {
  if (std::optional<SpritePlacement> placement = PlacementOf(item, view)) {
    _sprites.Draw(item.As<engine::SpriteRenderer>()->sprite, *placement);
  }
}

// Tests just the first item, the one under all others; true means that it hides whatever the
// target held before. A clipped item is refused, as it may leave part of the screen bare. False
// does not rule out that several items cover the screen together.
bool WorldDrawer::CoversScreen(const engine::RenderQueue& queue, const WorldView& view) {
  if (queue.Items().empty()) return false;
  const engine::RenderItem& first = queue.Items().front();
  std::optional<SpritePlacement> placement = PlacementOf(first, view);
  if (!placement || MaterialClip(first.renderer->material, view.Screen())) return false;
  SDL_Rect screen{0, 0, static_cast<int>(view.Screen().x), static_cast<int>(view.Screen().y)};
  return _sprites.IsOpaqueOver(first.As<engine::SpriteRenderer>()->sprite, *placement, screen);
}

// Refills the shared _points, so each caller must draw from it before the next call.
void WorldDrawer::ScreenPoints(const engine::LineRenderer& line, const WorldView& view) {
  _points.clear();
  for (int i = 0; i < line.PositionCount(); ++i) {
    _points.push_back(view.ToScreen(line.WorldPosition(i)));
  }
}

// Line measures are in world units, so a width of 0.2 at 50 pixels per unit is 10 pixels; the
// material's colour multiplies the ends, the outline and the dashes alike.
void WorldDrawer::DrawLine(const engine::RenderItem& item, const WorldView& view) {
  const auto* line = item.As<engine::LineRenderer>();
  if (!line) return;
  ScreenPoints(*line, view);
  Color tint = line->material.color;
  float ppu = view.PixelsPerUnit();
  PolylineStyle style;
  style.outline = line->outlineWidth * ppu;
  style.outlineColour = SdlColour::From(Times(line->outlineColor, tint));
  style.dash = line->dashLength * ppu;
  style.dashColour = SdlColour::From(Times(line->dashColor, tint));
  _lines.Draw(_points, line->width * ppu, SdlColour::From(Times(line->startColor, tint)),
              SdlColour::From(Times(line->endColor, tint)), style);
}

// A mesh without a skeleton is a unit quad in its material's colour.
void WorldDrawer::DrawPlainMesh(const engine::RenderItem& item, const WorldView& view) {
  SDL_Color c = SdlColour::From(item.renderer->material.color);
  float ppu = view.PixelsPerUnit();
  engine::Vec2 centre = view.ToScreen(item.position);
  float width = std::fabs(item.scale.x) * ppu;
  float height = std::fabs(item.scale.y) * ppu;
  SDL_Rect rect = SdlColour::Snapped({centre.x - width / 2, centre.y - height / 2, width, height});
  // SDL fills without blending by default, which would make a translucent quad overwrite the
  // scene.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(_renderer, &rect);
}

bool WorldDrawer::Glows(const engine::RenderItem& item) {
  if (item.kind == engine::Renderer::Kind::Line) return true;
  const auto* sprite = item.As<engine::SpriteRenderer>();
  return sprite && !sprite->sprite.empty() && _atlas.Recipe(sprite->sprite).glows;
}

bool WorldDrawer::AboveDark(const engine::RenderItem& item) {
  const auto* sprite = item.As<engine::SpriteRenderer>();
  return sprite && !sprite->sprite.empty() && _atlas.Recipe(sprite->sprite).aboveDark;
}

// Into the light map: a line as a white stroke of its own shape, so that the darkness leaves it
// as drawn; a glowing sprite as a soft halo of its colour with its own art, untinted, added over
// it: its near-white core lights it fully, its coloured rim in its own colour.
void WorldDrawer::PaintGlow(const engine::RenderItem& item, const WorldView& view, float widening) {
  // `view` leads into the light map here, and `widening` is added in its pixels, to lines alone.
  // Alpha carries over, so a fainter line lights less.
  if (const auto* line = item.As<engine::LineRenderer>()) {
    ScreenPoints(*line, view);
    Color tint = line->material.color;
    SDL_Color start = SdlColour::From(Times(line->startColor, tint));
    SDL_Color end = SdlColour::From(Times(line->endColor, tint));
    _lines.Draw(_points, line->width * view.PixelsPerUnit() + widening, {255, 255, 255, start.a},
                {255, 255, 255, end.a});
    return;
  }
  std::optional<SpritePlacement> placement = PlacementOf(item, view);
  if (!placement) return;
  const std::string& sprite = item.As<engine::SpriteRenderer>()->sprite;
  SpritePlacement halo = *placement;
  // Twice the spread, to cover both sides: at 50 pixels per unit the box grows by 30 pixels in
  // total.
  float spread = 2 * HALO_SPREAD * view.PixelsPerUnit();
  // A beam's art fades across it but not along it: its halo only widens it, or it would end in a
  // hard-edged box.
  if (!_atlas.Recipe(sprite).beam) halo.width += spread;
  halo.height += spread;
  // The halo fades with its sprite: a tint alpha of 255 gives 130, and 128 gives 65.
  halo.tint.a = static_cast<Uint8>(HALO_ALPHA * placement->tint.a / 255);
  _sprites.Draw(sprite, halo);
  SpritePlacement core = *placement;
  core.tint = {255, 255, 255, placement->tint.a};
  core.additive = true;
  _sprites.Draw(sprite, core);
}

void WorldDrawer::Draw(const engine::RenderQueue& queue, const WorldView& view) {
  const engine::GlobalLight2D* ambient = queue.GlobalLight();
  // While this is true `ambient` is not null, which DrawDarkness relies on; it turns false once
  // the darkness is laid inside the loop, so that happens at most once in a call.
  bool dark = ambient && queue.AmbientIntensity() < 1;
  // Mirrors the clip set on the renderer, so that SDL is called only when the clip changes.
  std::optional<SDL_Rect> clip;
  _glowing.clear();
  _aboveDark.clear();
  for (const engine::RenderItem& item : queue.Items()) {
    // The queue is sorted: what follows stands over the scene, so the scene's darkness comes
    // now, under it.
    if (dark && item.sortingOrder >= ambient->sceneSortingOrderEnd) {
      // The darkness has to cover the whole screen, and forgetting the clip makes the next clipped
      // item set its own again.
      if (clip) SDL_RenderSetClipRect(_renderer, nullptr);
      clip.reset();
      DrawDarkness(queue, view);
      dark = false;
    }
    if (dark && AboveDark(item)) {
      _aboveDark.push_back(&item);
      continue;
    }
    // A glowing item is still drawn into the scene below; the list serves the light map later.
    if (dark && Glows(item)) _glowing.push_back(&item);
    std::optional<SDL_Rect> wanted = MaterialClip(item.renderer->material, view.Screen());
    if (wanted.has_value() != clip.has_value() || (wanted && !SDL_RectEquals(&*wanted, &*clip))) {
      SDL_RenderSetClipRect(_renderer, wanted ? &*wanted : nullptr);
      clip = wanted;
    }
    switch (item.kind) {
      case engine::Renderer::Kind::Sprite:
        DrawSprite(item, view);
        break;
      case engine::Renderer::Kind::Line:
        DrawLine(item, view);
        break;
      case engine::Renderer::Kind::Mesh:
        if (item.skeleton) {
          _figures.Draw(item, view);
        } else {
          DrawPlainMesh(item, view);
        }
        break;
      case engine::Renderer::Kind::Particles:
        _particles.Draw(item, view);
        break;
    }
  }
  if (clip) SDL_RenderSetClipRect(_renderer, nullptr);
  // No item reached the end of the scene's orders, so the darkness falls over everything drawn.
  if (dark) DrawDarkness(queue, view);
}

void WorldDrawer::DrawDarkness(const engine::RenderQueue& queue, const WorldView& view) {
  // The callback places the glowing items anew through the light map's own view, passing its edge
  // blur on as the widening of lines.
  _darkness.Draw(*queue.GlobalLight(), queue.PointLights(), view,
                 [this](const WorldView& mapView, float edgeBlur) {
                   for (const engine::RenderItem* item : _glowing) {
                     PaintGlow(*item, mapView, edgeBlur);
                   }
                 });
  for (const engine::RenderItem* item : _aboveDark) DrawSprite(*item, view);
}

}  // namespace App
