#pragma once

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace App {

// The backdrop behind the world: the camera's background colour as a soft vertical gradient
// with a few faint bubbles, painted once per colour and screen size and then copied whole.
class BackgroundPainter {
 public:
  explicit BackgroundPainter(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~BackgroundPainter();
  BackgroundPainter(const BackgroundPainter&) = delete;
  BackgroundPainter& operator=(const BackgroundPainter&) = delete;

  void Draw(engine::Color colour, engine::Vec2 screen);

 private:
  void Repaint(engine::Color colour, int width, int height);

  SDL_Renderer* _renderer;
  SDL_Texture* _texture = nullptr;
  engine::Color _colour;
  int _width = 0;
  int _height = 0;
};

}  // namespace App
