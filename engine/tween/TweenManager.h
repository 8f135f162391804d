#pragma once

namespace engine {

class Engine;

// Runs every tween of the engine once per frame.
class TweenManager {
 public:
  explicit TweenManager(Engine& engine) : _engine(engine) {}
  void Advance(float scaledDelta, float realDelta);

 private:
  Engine& _engine;
};

}  // namespace engine
