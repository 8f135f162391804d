#pragma once

#include <SDL.h>

#include "app/render/ScreenFrame.h"
#include "engine/math/Vec2.h"

namespace engine {
class Engine;
}

namespace App {

class AppWindow;

// Turns SDL's events into the engine's: the mouse's left button and the first finger drive the
// primary pointer, focus changes become background / foreground, a resize becomes the new screen
// size, and Esc is the back key. The engine's screen is the window's ScreenFrame: pointer
// positions are mapped into it, and a press on the bars beside it is no press. Pointer positions
// come from the events themselves, never from SDL_GetMouseState, which pushed events do not move.
class PlatformEvents {
 public:
  PlatformEvents(engine::Engine& engine, AppWindow& window);

  // Handles every pending event; false once the window was asked to close.
  [[nodiscard]] bool Pump();
  // Sets the engine's screen size to the frame of the window's drawable size.
  void ApplyScreenSize();
  // Where in the window the game is drawn.
  [[nodiscard]] const ScreenFrame& Frame() const { return _frame; }

 private:
  void OnEvent(const SDL_Event& event);
  void OnMouseButton(const SDL_MouseButtonEvent& event);
  void OnMouseMotion(const SDL_MouseMotionEvent& event);
  void OnFinger(const SDL_TouchFingerEvent& event);
  void OnWindow(const SDL_WindowEvent& event);
  // A mouse position in window points, in window pixels.
  [[nodiscard]] engine::Vec2 FromPoints(int x, int y) const;

  engine::Engine& _engine;
  AppWindow& _window;
  ScreenFrame _frame;
  bool _quit = false;
  bool _mouseDown = false;
  bool _fingerDown = false;
  SDL_FingerID _finger = 0;
};

}  // namespace App
