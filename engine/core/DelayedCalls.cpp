/*
 * Keeps delayed calls in an unsorted list; RunDue takes out those whose time has come and runs
 * them by due time, then by order of scheduling.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace {
constexpr double TIME_SLACK = 1e-6;
}

void DelayedCalls::Schedule(const Component& owner, std::function<void()> call, float delay) {
  _calls.push_back({owner.weak_from_this(), std::move(call), _time.Now() + delay,
                    _time.FrameCount(), ++_lastOrder});
}

void DelayedCalls::RunDue() {
  std::vector<Call> due;
  auto isDue = [this](const Call& c) {
    // The frame test makes even a zero delay wait for a later frame.
    return _time.FrameCount() > c.frame && _time.Now() + TIME_SLACK >= c.due;
  };
  // Copied out first, because a call may schedule others and grow _calls.
  for (auto& c : _calls) {
    if (isDue(c)) due.push_back(c);
  }
  std::erase_if(_calls, [&](const Call& c) { return isDue(c) || c.owner.expired(); });
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& c : due) {
    // An earlier call in this batch may have destroyed the owner.
    if (!c.owner.expired()) c.call();
  }
}

}  // namespace engine
