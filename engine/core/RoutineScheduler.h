#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineState {
  std::uint64_t id = 0;
  Routine::Handle handle;
  std::weak_ptr<Component> owner;
  const Component* ownerKey = nullptr;
  RoutineScheduler* scheduler = nullptr;
  RoutineWait wait;
  std::uint64_t suspendFrame = 0;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

// Owns every running routine and resumes them at their two places in the frame: after the
// per-frame updates, and after drawing (end-of-frame waits).
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` at once up to its first wait. The routine stops when its owner is destroyed
  // or its owner's object is deactivated.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component* owner);

  void ResumeDue();
  void ResumeEndOfFrame();

  [[nodiscard]] std::size_t RunningCount() const;
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;

  // Called by the awaiters when a routine suspends.
  void Suspend(RoutineState& state, RoutineWait wait);

 private:
  [[nodiscard]] bool IsDue(const RoutineState& state) const;
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void RemoveFinished();

  const Time& _time;
  std::vector<std::unique_ptr<RoutineState>> _routines;
  std::uint64_t _lastId = 0;
};

}  // namespace engine
