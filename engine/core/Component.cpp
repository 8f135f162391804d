/*
 * Forwards a component's requests to the engine that holds its object, once it is known to be in a
 * world. The _shown flag, shared with Engine, keeps OnShown and OnHidden paired.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Engine& Component::GetEngine() const {
  return *_object->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _object && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Elsewhere only the flag changes; a later activation reads it.
  if (!_object || !_object->InWorld() || !_object->ActiveInHierarchy()) return;
  if (enabled) {
    _object->GetEngine()->ComponentEnabled(*this);
  } else if (_shown) {
    // Cleared before the hook, so enabling again from inside OnHidden shows the component anew.
    _shown = false;
    OnHidden();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A refused routine is dropped and yields an empty handle.
  if (!_object || !_object->InWorld() || !_object->ActiveInHierarchy()) return {};
  return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (_object && _object->InWorld()) GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (_object && _object->InWorld()) GetEngine().Routines().StopOwnedBy(this);
}

void Component::ScheduleCall(std::function<void()> call, float seconds) {
  if (!_object || !_object->InWorld()) return;
  GetEngine().Calls().Schedule(*this, std::move(call), seconds);
}

}  // namespace engine
