#pragma once

namespace engine {

class Engine;

// Plays the audio sources of the scene through a backend.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine) : _engine(engine) {}
  void Update(float realDelta);

 private:
  Engine& _engine;
};

}  // namespace engine
