/*
 * Collects work under a lock and runs it in batches on the draining thread.
 */
#include "platform/core/MainThreadQueue.h"

#include <utility>

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(_mutex);
  _pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(_mutex);
    due.swap(_pending);
  }
  // Runs after the lock is released: work that calls Post would otherwise lock the same mutex
  // twice.
  for (auto& work : due) work();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(_mutex);
  return _pending.empty();
}

}  // namespace platform
