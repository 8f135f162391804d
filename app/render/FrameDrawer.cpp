#include "app/render/FrameDrawer.h"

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

void FrameDrawer::Draw(engine::Engine& engine) {
  SDL_RenderSetClipRect(_renderer, nullptr);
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
