#pragma once

#include <SDL.h>

#include <optional>

#include "app/render/SpriteAtlas.h"
#include "app/render/SpriteDrawer.h"
#include "app/render/TextRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Canvas;
class Engine;
class Label;
class Object;
class Toggle;
class UiImage;
}  // namespace engine

namespace App {

// Draws the UI canvases over the scene: each shown canvas in its sorting order, fitted to the
// window's width, its objects in hierarchy order. Images use the atlas (nine-sliced, with fill
// amounts), labels SDL_ttf; panels give alpha and clip rectangles; a disabled button is drawn
// grey and a pressed one slightly smaller.
class UiDrawer {
 public:
  UiDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text);

  void Draw(engine::Engine& engine);

 private:
  // An object's box on screen: the screen point of its position, its size in pixels and the
  // fraction of the box at that point.
  struct Box {
    engine::Vec2 pivot;
    float width = 0;
    float height = 0;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    bool flipX = false;
    bool flipY = false;
    float angle = 0;
    // Screen pixels per canvas unit on this window.
    float unitScale = 1;
    // The object's own scale relative to the canvas, and the shrink of a pressed button.
    float objectScale = 1;
    float pressScale = 1;
    bool hasRect = false;

    [[nodiscard]] SDL_FRect Rect() const {
      return {pivot.x - anchorX * width, pivot.y - anchorY * height, width, height};
    }
  };

  void DrawObject(const engine::Canvas& canvas, engine::Object& object);
  [[nodiscard]] Box BoxOf(const engine::Canvas& canvas, const engine::Object& object) const;
  [[nodiscard]] float PressScaleOf(const engine::Object& object, const engine::Canvas& canvas,
                                   engine::Vec2& centre) const;
  void DrawImage(const engine::UiImage& image, const Box& box, float alpha, bool greyed);
  void DrawSolid(const Box& box, engine::Color colour, float alpha);
  void DrawToggle(const engine::Toggle& toggle, const Box& box, float alpha);
  void DrawLabel(const engine::Label& label, const engine::Object& object, const Box& box,
                 float alpha, bool greyed);
  // Sets the renderer's clip to `clip` (screen pixels), or clears it.
  void SetClip(const std::optional<SDL_Rect>& clip);
  void ClipToIntersection(const SDL_FRect& area);

  SDL_Renderer* _renderer;
  SpriteAtlas& _atlas;
  TextRenderer& _text;
  SpriteDrawer _sprites;
  engine::Vec2 _screen;
  std::optional<SDL_Rect> _panelClip;
};

}  // namespace App
