#include "engine/input/Input.h"

namespace engine {

void Input::QueuePointer(PointerEvent event, Vec2 screenPosition) {
  _queue.push_back({event, screenPosition, std::nullopt});
}

void Input::QueueWorldPointer(PointerEvent event, Vec2 worldPosition, Vec2 screenPosition) {
  _queue.push_back({event, screenPosition, worldPosition});
}

void Input::BeginFrame() {
  _pressedThisFrame = false;
  _releasedThisFrame = false;
  std::vector<Queued> later;
  for (const Queued& q : _queue) {
    if (!later.empty()) {
      later.push_back(q);
      continue;
    }
    if (q.event == PointerEvent::Up && _pressedThisFrame) {
      // A tap shorter than a frame: its release belongs to the next frame, so that game code
      // sees the press and the release.
      later.push_back(q);
      continue;
    }
    _position = q.position;
    _world = q.world;
    if (q.event == PointerEvent::Down && !_held) {
      _pressedThisFrame = true;
      _held = true;
    } else if (q.event == PointerEvent::Up && _held) {
      _releasedThisFrame = true;
      _held = false;
    }
  }
  _queue = std::move(later);
}

}  // namespace engine
