/*
 * Drains SDL's queue and sorts each event to a handler, which passes it to the engine. Pointer
 * positions take two steps: first into window pixels, then through _frame into the game's screen.
 * ApplyScreenSize sets _frame and the engine's screen size together, so it has to run before the
 * first press is tested. _mouseDown and _fingerDown record who holds the pointer.
 */
#include "app/PlatformEvents.h"

#include "app/AppWindow.h"
#include "app/input/BackButton.h"
#include "engine/core/Engine.h"

namespace App {

using Pointer = engine::Input::PointerEvent;

PlatformEvents::PlatformEvents(engine::Engine& engine, AppWindow& window)
    : _engine(engine), _window(window) {}

// Empties the queue even after a quit event. _quit is never cleared, so later calls return false
// too.
bool PlatformEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(event);
  return !_quit;
}

void PlatformEvents::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button);
      break;
    case SDL_MOUSEMOTION:
      OnMouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(event.tfinger);
      break;
    case SDL_WINDOWEVENT:
      OnWindow(event.window);
      break;
    case SDL_KEYDOWN:
      // A held key sends repeats; skipping them makes one press one step back.
      if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) BackButton::Press(_engine);
      break;
    default:
      break;
  }
}

engine::Vec2 PlatformEvents::FromPoints(int x, int y) const {
  // With 800 drawable pixels across a 400-point window the scale is 2, so x = 100 becomes 200.
  engine::Vec2 scale = _window.PixelsPerPoint();
  return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

// The pointer belongs to whichever of the mouse and the first finger took it first, until that
// one lets go: on a touch-screen laptop a finger does not end a mouse drag, nor the reverse.
void PlatformEvents::OnMouseButton(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID || _fingerDown) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // The release of a press that was refused, on the bars or during a touch, ends here because
  // _mouseDown is still false.
  if (down == _mouseDown) return;
  engine::Vec2 position = FromPoints(event.x, event.y);
  // Only a press must lie in the frame. A drag released over the bars still sends its Up, or the
  // pointer would stay down.
  if (down && !_frame.Contains(position)) return;
  _mouseDown = down;
  _engine.GetInput().QueuePointer(down ? Pointer::Down : Pointer::Up, _frame.ToFrame(position));
}

void PlatformEvents::OnMouseMotion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || _fingerDown) return;
  _engine.GetInput().QueuePointer(Pointer::Move, _frame.ToFrame(FromPoints(event.x, event.y)));
}

void PlatformEvents::OnFinger(const SDL_TouchFingerEvent& event) {
  engine::Vec2 window = _window.DrawableSize();
  // SDL gives finger positions as fractions of the window, so they scale straight to pixels: 0.5
  // of 1080 is 540.
  engine::Vec2 position{event.x * window.x, event.y * window.y};
  if (event.type == SDL_FINGERDOWN) {
    if (_fingerDown || _mouseDown || !_frame.Contains(position)) return;
    _fingerDown = true;
    _finger = event.fingerId;
  } else if (!_fingerDown || event.fingerId != _finger) {
    // Other fingers, and one whose press was refused, are ignored until they lift.
    return;
  }
  Pointer kind = event.type == SDL_FINGERDOWN ? Pointer::Down
                 : event.type == SDL_FINGERUP ? Pointer::Up
                                              : Pointer::Move;
  if (kind == Pointer::Up) _fingerDown = false;
  _engine.GetInput().QueuePointer(kind, _frame.ToFrame(position));
}

void PlatformEvents::OnWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      _engine.QueueAppState(engine::Engine::AppState::Background);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      _engine.QueueAppState(engine::Engine::AppState::Foreground);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ApplyScreenSize();
      break;
    default:
      break;
  }
}

// The cameras' fit and the canvases' layouts follow the new size by themselves.
void PlatformEvents::ApplyScreenSize() {
  engine::Vec2 window = _window.DrawableSize();
  // Without a drawable area the last good frame is kept.
  if (window.x <= 0 || window.y <= 0) return;
  _frame = ScreenFrame::Within(window);
  _engine.SetScreenSize(_frame.Size());
}

}  // namespace App
