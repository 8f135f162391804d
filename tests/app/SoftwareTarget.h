#pragma once

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"

namespace AppTest {

// The software renderer drawing into a plain square surface (no window, no video driver), or
// into the surface of a hidden square window of SDL's dummy video driver, as the desktop program
// does without a GPU.
class SoftwareTarget {
 public:
  enum class Into { Surface, Window };

  explicit SoftwareTarget(int size, Into into = Into::Surface) : _size(size) {
    if (into == Into::Window) {
      OpenWindow();
      return;
    }
    _surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  }
  ~SoftwareTarget() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) {
      SDL_DestroyWindow(_window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  [[nodiscard]] SDL_Renderer* Renderer() const { return _renderer; }

  // Pixels as 0xAARRGGBB, row by row, of the whole target whatever the viewport.
  [[nodiscard]] std::vector<Uint32> Read() const {
    std::vector<Uint32> pixels(static_cast<std::size_t>(_size) * _size);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), _size * 4);
    SDL_RenderSetViewport(_renderer, &viewport);
    return pixels;
  }

 private:
  // Not the offscreen driver: it loads Mesa's EGL, whose allocations the leak checker reports.
  void OpenWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    _window = SDL_CreateWindow("target", 0, 0, _size, _size, SDL_WINDOW_HIDDEN);
    if (_window) {
      _renderer =
          SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    } else {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  int _size;
  SDL_Window* _window = nullptr;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

// A world for a square target of `size` pixels: a main camera showing `visibleWidth` world units
// across over `background`.
inline void FrameSquareWorld(engine::Engine& engine, int size, float visibleWidth,
                             engine::Color background) {
  engine.SetScreenSize({static_cast<float>(size), static_cast<float>(size)});
  engine::Object* cameraObject = engine.CreateObject("camera");
  cameraObject->SetTag(engine::Camera::MAIN_TAG);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = visibleWidth / 2;
  camera->backgroundColor = background;
}

}  // namespace AppTest
