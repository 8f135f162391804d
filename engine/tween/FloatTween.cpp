/*
 * Moves a float between the value its getter gives in Begin and a target, handing each blended
 * result to the setter.
 */
#include "engine/tween/FloatTween.h"

namespace engine {

FloatTween::FloatTween(Getter getter, Setter setter, float to, float duration)
    : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}

FloatTween& FloatTween::SetLink(Object& object) {
  _linked = true;
  _link = Ref<Object>(&object);
  return *this;
}

bool FloatTween::TargetAlive() const {
  return !_linked || _link.Alive();
}

void FloatTween::Begin() {
  _from = _getter ? _getter() : 0;
}

bool FloatTween::Apply(float eased) {
  if (_setter) _setter(_from + (_to - _from) * eased);
  // Asked after the setter, whose code may have ended this tween.
  return IsRunning();
}

}  // namespace engine
