/*
 * Flips isOn on a click and keeps the checkmark's active state in step with it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : ComponentOf<Toggle, Selectable>(other), isOn(other.isOn), checkmark(other.checkmark) {}

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("isOn", isOn);
  v.Field("checkmark", checkmark);
}

void Toggle::SetIsOn(bool value, bool notify) {
  // Setting the current value again raises nothing, so a handler may safely set the same value.
  if (isOn == value) return;
  isOn = value;
  ShowCheckmark();
  // Raised last, so handlers find isOn and the checkmark already updated.
  if (notify) onValueChanged.Raise(value);
}

void Toggle::OnClick() {
  SetIsOn(!isOn, true);
}

void Toggle::ShowCheckmark() {
  if (checkmark) checkmark->SetActive(isOn);
}

}  // namespace engine
