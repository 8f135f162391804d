#pragma once

#include <SDL.h>

#include <vector>

namespace AppTest {

// The software renderer drawing into a plain square surface: no window, no video driver.
class SoftwareTarget {
 public:
  explicit SoftwareTarget(int size) : _size(size) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  }
  ~SoftwareTarget() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  [[nodiscard]] SDL_Renderer* Renderer() const { return _renderer; }

  // Pixels as 0xAARRGGBB, row by row.
  [[nodiscard]] std::vector<Uint32> Read() const {
    std::vector<Uint32> pixels(static_cast<std::size_t>(_size) * _size);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), _size * 4);
    return pixels;
  }

 private:
  int _size;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

}  // namespace AppTest
