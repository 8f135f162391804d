/*
 * Drives coroutines across frames: a started routine runs until it awaits, its awaiter hands a
 * wait to Suspend, and a later pass resumes it once that wait is over. Each state is allocated on
 * its own, so a reference to it stays good when a resumed routine starts another and the list
 * grows. Finished entries leave the list only at the end of the two resume passes, so stopping a
 * routine does not disturb a loop over the list.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace {
// Frame times are sums of 1/60 s steps; without slack a 0.5 s wait could miss its frame.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

RoutineAwaiter::RoutineAwaiter(RoutineWait::Kind kind, double seconds,
                               std::function<bool()> condition)
    : _kind(kind), _seconds(seconds), _condition(std::move(condition)) {}

void RoutineAwaiter::await_suspend(Routine::Handle handle) {
  RoutineState* state = handle.promise().state;
  RoutineWait wait;
  wait.kind = _kind;
  wait.until = _seconds;
  wait.condition = _condition;
  state->scheduler->Suspend(*state, std::move(wait));
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : _routines) {
    // Finish clears the handle after destroying it, so no coroutine is destroyed twice.
    if (state->handle) state->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto state = std::make_unique<RoutineState>();
  state->id = ++_lastId;
  state->handle = routine.Release();
  state->owner = owner.weak_from_this();
  state->ownerKey = &owner;
  state->scheduler = this;
  if (!state->handle) return {};
  // The awaiter finds its state through the promise, so this link must exist before the first
  // resume.
  state->handle.promise().state = state.get();
  RoutineState& ref = *state;
  _routines.push_back(std::move(state));
  // Even if the routine ends during this call, its entry stays listed until the next pass, so
  // `ref` can still be read.
  Resume(ref);
  return {ref.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& state : _routines) {
    if (state->id == handle.id) Finish(*state);
  }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (auto& state : _routines) {
    if (state->ownerKey == owner) Finish(*state);
  }
}

void RoutineScheduler::Suspend(RoutineState& state, RoutineWait wait) {
  // Turns a length into a deadline on the matching clock: 0.5 s awaited at 2.0 s ends at 2.5 s.
  if (wait.kind == RoutineWait::Kind::ScaledTime) wait.until += _time.Now();
  if (wait.kind == RoutineWait::Kind::RealTime) wait.until += _time.RealNow();
  state.wait = std::move(wait);
  state.suspendFrame = _time.FrameCount();
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
  const RoutineWait& wait = state.wait;
  bool laterFrame = _time.FrameCount() > state.suspendFrame;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return laterFrame;
    case RoutineWait::Kind::ScaledTime:
      return laterFrame && _time.Now() + TIME_SLACK >= wait.until;
    case RoutineWait::Kind::RealTime:
      return laterFrame && _time.RealNow() + TIME_SLACK >= wait.until;
    case RoutineWait::Kind::Condition:
      // Unlike the other waits, a condition may resume in the frame it was suspended in. An empty
      // function counts as true, since calling it would throw.
      return !wait.condition || wait.condition();
    case RoutineWait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  // Fixed before the loop, so routines started during the pass are not visited; indexing still
  // works when the list grows.
  std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *_routines[i];
    if (state.finished || state.running) continue;
    if (state.owner.expired()) {
      Finish(state);
      continue;
    }
    if (IsDue(state)) Resume(state);
  }
  RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Routines that start waiting during this pass sit past `count` or were already visited, so
  // they wait for the next frame's end.
  std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *_routines[i];
    if (state.finished || state.running) continue;
    if (state.wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    Resume(state);
  }
  RemoveFinished();
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  state.handle.resume();
  state.running = false;
  // `running` is already false here, which lets Finish destroy a routine that asked to be stopped
  // while it ran.
  if (state.stopped || state.handle.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  state.stopped = true;
  // A routine that stops itself (or deactivates its own object) is still on the stack; it is
  // destroyed once it has suspended again.
  if (state.running) return;
  if (state.handle) state.handle.destroy();
  state.handle = {};
  state.finished = true;
}

void RoutineScheduler::RemoveFinished() {
  std::erase_if(_routines, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                [](const auto& s) { return !s->finished; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(_routines.begin(), _routines.end(),
                     [&](const auto& s) { return s->id == handle.id && !s->finished; });
}

}  // namespace engine
