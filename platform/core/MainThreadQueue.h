#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Hands results from worker threads to the main thread. Post may be called from any thread;
// Drain runs on the main thread only (the Platform component drains it once per frame, before
// the game's per-frame updates), so every platform callback reaches the game on the main thread.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs what was posted before the call, in posting order. Work posted while draining (also by
  // the work itself) waits for the next Drain, so a callback never runs inside its own request.
  void Drain();
  [[nodiscard]] bool Empty() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
};

}  // namespace platform
