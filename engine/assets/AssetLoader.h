#pragma once

namespace engine {

class Engine;

// Loads assets on a worker thread and reports completion on the main thread.
class AssetLoader {
 public:
  explicit AssetLoader(Engine& engine) : _engine(engine) {}
  // Runs the completion callbacks of loads that finished since the last frame.
  void DeliverCompleted();

 private:
  Engine& _engine;
};

}  // namespace engine
