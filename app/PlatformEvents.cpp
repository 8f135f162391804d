/*
 * Drains SDL's event queue and passes what matters to the engine as pointer input, app state,
 * screen size or the back key. Pump feeds OnEvent, which picks a handler by event type. The mouse
 * and finger handlers share _mouseDown, _fingerDown and _finger, which settle who owns the single
 * pointer. Both send positions in drawable pixels.
 */
#include "app/PlatformEvents.h"

#include "app/AppWindow.h"
#include "app/input/BackButton.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace App {

using Pointer = engine::Input::PointerEvent;

PlatformEvents::PlatformEvents(engine::Engine& engine, AppWindow& window)
    : _engine(engine), _window(window) {}

bool PlatformEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(event);
  // _quit is never cleared, so once set every later call returns false too.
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
      // Key repeats are skipped, so holding Esc counts as one press.
      if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) BackButton::Press(_engine);
      break;
    default:
      break;
  }
}

engine::Vec2 PlatformEvents::FromPoints(int x, int y) const {
  // Mouse events come in window points: at a scale of 2, (100, 50) becomes (200, 100).
  engine::Vec2 scale = _window.PixelsPerPoint();
  return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

// The pointer belongs to whichever of the mouse and the first finger took it first, until that
// one lets go: on a touch-screen laptop a finger does not end a mouse drag, nor the reverse.
void PlatformEvents::OnMouseButton(const SDL_MouseButtonEvent& event) {
  // A finger can take the pointer only while _mouseDown is false, so this never swallows the
  // release of a press that was queued.
  if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID || _fingerDown) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // Keeps presses and releases paired. If the button went down while a finger held the pointer and
  // comes up after the finger lifted, that release has no queued press and is dropped here.
  if (down == _mouseDown) return;
  _mouseDown = down;
  _engine.GetInput().QueuePointer(down ? Pointer::Down : Pointer::Up, FromPoints(event.x, event.y));
}

void PlatformEvents::OnMouseMotion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || _fingerDown) return;
  _engine.GetInput().QueuePointer(Pointer::Move, FromPoints(event.x, event.y));
}

void PlatformEvents::OnFinger(const SDL_TouchFingerEvent& event) {
  if (event.type == SDL_FINGERDOWN) {
    if (_fingerDown || _mouseDown) return;
    _fingerDown = true;
    // Later motion and release must carry this id; other fingers are ignored until this one lifts.
    _finger = event.fingerId;
  } else if (!_fingerDown || event.fingerId != _finger) {
    return;
  }
  engine::Vec2 screen = _window.DrawableSize();
  // SDL gives touch positions as fractions of the window: 0.5 across 1080 pixels is 540.
  engine::Vec2 position{event.x * screen.x, event.y * screen.y};
  Pointer kind = event.type == SDL_FINGERDOWN ? Pointer::Down
                 : event.type == SDL_FINGERUP ? Pointer::Up
                                              : Pointer::Move;
  if (kind == Pointer::Up) _fingerDown = false;
  _engine.GetInput().QueuePointer(kind, position);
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

void PlatformEvents::ApplyScreenSize() {
  engine::Vec2 before = _engine.ScreenSize();
  engine::Vec2 after = _window.DrawableSize();
  // Also keeps a zero width out of the division below.
  if (after.x <= 0 || after.y <= 0 || after == before) return;
  // The camera fit sets each camera once, for the screen it starts on; keep the width it chose
  // visible on the new shape.
  if (before.x > 0 && before.y > 0) {
    // From 720 x 1280 to 720 x 1440 the height-to-width ratio goes from 1.778 to 2, a change of
    // 1.125. A size of 5 becomes 5.625: more height is seen, the same width.
    float aspectChange = (after.y / after.x) / (before.y / before.x);
    for (engine::Camera* camera : _engine.FindComponents<engine::Camera>(true)) {
      camera->orthographicSize *= aspectChange;
    }
  }
  // Comes last, as it replaces the size that `before` was read from.
  _engine.SetScreenSize(after);
}

}  // namespace App
