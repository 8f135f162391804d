#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// A UI element that takes clicks (Button, Toggle). It is hit inside its object's UiRect, clipped
// by the panels above it. It takes a click only while it is interactable AND active-and-enabled
// on a shown canvas; that rule holds for pointer clicks and programmatic ones alike.
// The UiEventSystem drives the pressed and hovered states.
class Selectable : public Component {
 public:
  bool interactable = true;

  Selectable() = default;
  // Copies authored state; a copy starts neither pressed nor hovered.
  Selectable(const Selectable& other) : Component(other), interactable(other.interactable) {}

  void Reflect(FieldVisitor& v) override;
  void OnHidden() override;

  void SetInteractable(bool value);
  [[nodiscard]] bool Interactable() const { return interactable; }
  // Interactable, active-and-enabled, and on a shown canvas (or on no canvas at all).
  [[nodiscard]] bool IsClickable() const;
  // Clicks as a pointer click would; ignored (returns false) when not clickable.
  bool Click();

  [[nodiscard]] bool IsPressed() const { return _pressed; }
  [[nodiscard]] bool IsHovered() const { return _hovered; }
  // Called by the UiEventSystem.
  void SetPressed(bool pressed);
  void SetHovered(bool hovered);

 protected:
  // The element's response to a click that passed the rule above.
  virtual void OnClick() = 0;
  // The visual state may have changed.
  virtual void OnStateChanged() {}

 private:
  bool _pressed = false;
  bool _hovered = false;
};

}  // namespace engine
