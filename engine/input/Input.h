#pragma once

#include <optional>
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
  // An event aimed at a world point (a scripted stroke): the world point reaches the game as
  // it is, so that where a stroke lands never depends on the window's size; `screenPosition`
  // is where it shows, for the UI.
  void QueueWorldPointer(PointerEvent event, Vec2 worldPosition, Vec2 screenPosition);
  // Folds the queued events into the state of the frame that starts now.
  void BeginFrame();

  [[nodiscard]] bool PointerPressedThisFrame() const { return _pressedThisFrame; }
  [[nodiscard]] bool PointerHeld() const { return _held; }
  [[nodiscard]] bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
  [[nodiscard]] Vec2 PointerScreenPosition() const { return _position; }
  // The world point of this frame's position when it came as one; otherwise the screen
  // position is all there is (Camera::PointerWorldPosition converts it).
  [[nodiscard]] std::optional<Vec2> PointerWorldPosition() const { return _world; }

 private:
  struct Queued {
    PointerEvent event;
    Vec2 position;
    std::optional<Vec2> world;
  };
  std::vector<Queued> _queue;
  bool _pressedThisFrame = false;
  bool _held = false;
  bool _releasedThisFrame = false;
  Vec2 _position;
  std::optional<Vec2> _world;
};

}  // namespace engine
