#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Component;

// Calls scheduled on a component after a delay in scaled time. They are never cancelled and
// keep running while the component's object is inactive; a destroyed component's calls are
// dropped.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : _time(time) {}

  void Schedule(const Component& owner, std::function<void()> call, float delay);
  void RunDue();
  [[nodiscard]] std::size_t PendingCount() const { return _calls.size(); }

 private:
  struct Call {
    std::weak_ptr<const Component> owner;
    std::function<void()> call;
    double due = 0;
    std::uint64_t frame = 0;
    std::uint64_t order = 0;
  };
  const Time& _time;
  std::vector<Call> _calls;
  std::uint64_t _lastOrder = 0;
};

}  // namespace engine
