#pragma once

#include <SDL.h>

#include "app/render/BackgroundPainter.h"
#include "app/render/SpriteAtlas.h"
#include "app/render/TextRenderer.h"
#include "app/render/UiDrawer.h"
#include "app/render/WorldDrawer.h"

namespace engine {
class Engine;
}

namespace App {

// One whole picture of the game: the main camera's backdrop, the world, then the UI canvases.
// An engine screen smaller than the render target (see ScreenFrame) is drawn centred on it,
// with black bars around it.
class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text);

  void Draw(engine::Engine& engine);

 private:
  // Points the renderer's viewport at the engine's screen within the target.
  void PlaceScreen(engine::Vec2 screen);

  SDL_Renderer* _renderer;
  BackgroundPainter _background;
  WorldDrawer _world;
  UiDrawer _ui;
};

}  // namespace App
