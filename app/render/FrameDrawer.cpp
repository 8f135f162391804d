/*
 * Draws one frame in a fixed order: clip and viewport first, then the backdrop, the world and the
 * UI over it. The render queue is collected once, and serves both to decide whether the backdrop
 * can be skipped and to draw the world.
 */
#include "app/render/FrameDrawer.h"

#include "app/render/ScreenFrame.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"

namespace App {

namespace {

// Seen when the scene has no camera: a deep violet, like the loading screen's backdrop.
const engine::Color NO_CAMERA_BACKGROUND = engine::Color::FromBytes(54, 38, 104);

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : _renderer(renderer),
      _background(renderer),
      _world(renderer, atlas),
      _ui(renderer, atlas, text) {}

void FrameDrawer::PlaceScreen(engine::Vec2 screen) {
  SDL_RenderSetViewport(_renderer, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  engine::Vec2 target{static_cast<float>(width), static_cast<float>(height)};
  // Both sides must reach the target's to skip the bars: 800x600 on 1000x600 still gets 100 pixels
  // at each side.
  if (screen.x <= 0 || screen.y <= 0 || (screen.x >= target.x && screen.y >= target.y)) return;
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  // SDL's clear ignores the viewport and fills the whole target, which blackens the bars.
  SDL_RenderClear(_renderer);
  ScreenFrame frame = ScreenFrame::Centred(target, screen);
  SDL_Rect viewport{static_cast<int>(frame.Origin().x), static_cast<int>(frame.Origin().y),
                    static_cast<int>(screen.x), static_cast<int>(screen.y)};
  SDL_RenderSetViewport(_renderer, &viewport);
}

void FrameDrawer::Draw(engine::Engine& engine) {
  // SDL keeps a clip rectangle until it is replaced, so one left set would cut this frame.
  SDL_RenderSetClipRect(_renderer, nullptr);
  PlaceScreen(engine.ScreenSize());
  const engine::Camera* camera = engine::Camera::Main(engine);
  WorldView view(camera, engine.ScreenSize());
  engine::RenderQueue queue = engine::RenderQueue::Collect(engine);
  if (_world.CoversScreen(queue, view)) {
    _background.Skip();
  } else {
    _background.Draw(camera ? camera->backgroundColor : NO_CAMERA_BACKGROUND, engine.ScreenSize());
  }
  _world.Draw(queue, view);
  _ui.Draw(engine);
}

}  // namespace App
