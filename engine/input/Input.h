#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

// The primary pointer: mouse button 0 or the first touch. The platform queues raw events at
// any time; the frame loop folds them into this frame's state at the start of each frame.
// Screen positions are in pixels with y growing downwards, as windows report them.
class Input {
 public:
  enum class PointerEvent { Down, Move, Up };

  void QueuePointer(PointerEvent event, Vec2 screenPosition);
  // Folds the queued events into the state of the frame that starts now.
  void BeginFrame();

  [[nodiscard]] bool PointerPressedThisFrame() const { return _pressedThisFrame; }
  [[nodiscard]] bool PointerHeld() const { return _held; }
  [[nodiscard]] bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
  [[nodiscard]] Vec2 PointerScreenPosition() const { return _position; }

 private:
  struct Queued {
    PointerEvent event;
    Vec2 position;
  };
  std::vector<Queued> _queue;
  bool _pressedThisFrame = false;
  bool _held = false;
  bool _releasedThisFrame = false;
  Vec2 _position;
};

}  // namespace engine
