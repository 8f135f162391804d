#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// A timed routine: a C++20 coroutine started on a component with Component::StartRoutine. It
// runs at once up to its first co_await and then resumes in the frame loop when its wait is
// over. Awaitable: NextFrame, EndOfFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine to the scheduler, which owns it from then on.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// How a suspended routine waits; set by the awaiters, read by the scheduler.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledTime, RealTime, EndOfFrame, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> condition;
};

// The awaiter behind every wait. It has a user-declared constructor on purpose: g++ 12
// miscompiles temporary aggregates inside co_await expressions.
class RoutineAwaiter {
 public:
  RoutineAwaiter(RoutineWait::Kind kind, double seconds, std::function<bool()> condition = {});
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}

 private:
  RoutineWait::Kind _kind;
  double _seconds;
  std::function<bool()> _condition;
};

// Resume on the next frame.
class NextFrame {
 public:
  NextFrame() {}
  RoutineAwaiter operator co_await() const { return {RoutineWait::Kind::NextFrame, 0}; }
};

// Resume after the current frame has been drawn.
class EndOfFrame {
 public:
  EndOfFrame() {}
  RoutineAwaiter operator co_await() const { return {RoutineWait::Kind::EndOfFrame, 0}; }
};

// Resume once `seconds` of scaled game time have passed. Immutable, so one instance may be
// awaited by any number of routines at once (the game caches them).
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
  [[nodiscard]] float Seconds() const { return _seconds; }
  RoutineAwaiter operator co_await() const { return {RoutineWait::Kind::ScaledTime, _seconds}; }

 private:
  float _seconds;
};

// Resume once `seconds` of real time have passed, whatever the time scale.
class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
  [[nodiscard]] float Seconds() const { return _seconds; }
  RoutineAwaiter operator co_await() const { return {RoutineWait::Kind::RealTime, _seconds}; }

 private:
  float _seconds;
};

// Resume in the first frame loop pass where `condition` holds; tested once per frame.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}
  RoutineAwaiter operator co_await() const { return {RoutineWait::Kind::Condition, 0, _condition}; }

 private:
  std::function<bool()> _condition;
};

// Identifies a started routine, to stop it early.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
