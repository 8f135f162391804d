#pragma once

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace App {

// The backdrop behind the world: the camera's background colour as a soft vertical gradient
// with a few faint bubbles, painted once per colour and screen size and then copied whole. While
// the world hides it (a level's ground covers the screen) it is let go after a while: on a
// phone's screen it is tens of megabytes.
class BackgroundPainter {
 public:
  explicit BackgroundPainter(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~BackgroundPainter();
  BackgroundPainter(const BackgroundPainter&) = delete;
  BackgroundPainter& operator=(const BackgroundPainter&) = delete;

  void Draw(engine::Color colour, engine::Vec2 screen);
  // A frame that does not show it.
  void Skip();

 private:
  void Repaint(engine::Color colour, int width, int height);

  SDL_Renderer* _renderer;
  SDL_Texture* _texture = nullptr;
  engine::Color _colour;
  int _width = 0;
  int _height = 0;
  int _framesSkipped = 0;
};

}  // namespace App
