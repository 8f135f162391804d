#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off UI element: a click flips it. `checkmark`, when set, is shown while on.
class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  bool isOn = false;
  Ref<Object> checkmark;
  EventList<bool> onValueChanged;

  Toggle() = default;
  // Copies authored fields; the change list is not copied.
  Toggle(const Toggle& other);

  void Reflect(FieldVisitor& v) override;
  void OnShown() override { ShowCheckmark(); }

  [[nodiscard]] bool IsOn() const { return isOn; }
  // Sets the value; raises onValueChanged(value) when it changed and `notify` is true.
  void SetIsOn(bool value, bool notify = true);

 protected:
  void OnClick() override;

 private:
  void ShowCheckmark();
};

}  // namespace engine
