#pragma once

namespace engine {

class Engine;

// Routes the primary pointer to the UI canvas (buttons, toggles) before the scene's colliders.
class UiEventSystem {
 public:
  explicit UiEventSystem(Engine& engine) : _engine(engine) {}
  // Returns true when the pointer is over an interactive UI element, so colliders under it do
  // not take the press.
  bool HandlePointer();

 private:
  Engine& _engine;
};

}  // namespace engine
