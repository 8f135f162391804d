/*
 * Holds the interactable, pressed and hovered flags behind a clickable element; the setters call
 * OnStateChanged after a real change, and Click runs OnClick once IsClickable agrees.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Selectable::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("interactable", interactable);
}

void Selectable::OnHidden() {
  _pressed = false;
  _hovered = false;
  OnStateChanged();
}

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // Dropping the press here means that enabling the element again before the release does not
  // bring the click back.
  if (!value) _pressed = false;
  OnStateChanged();
}

bool Selectable::IsClickable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at the element's own object, and one disabled Canvas at any level above
  // refuses the click.
  for (const Object* o = &GetObject(); o; o = o->Parent()) {
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (canvas && !canvas->Enabled()) return false;
  }
  return true;
}

bool Selectable::Click() {
  if (!IsClickable()) return false;
  OnClick();
  return true;
}

void Selectable::SetPressed(bool pressed) {
  if (_pressed == pressed) return;
  _pressed = pressed;
  OnStateChanged();
}

void Selectable::SetHovered(bool hovered) {
  if (_hovered == hovered) return;
  _hovered = hovered;
  OnStateChanged();
}

}  // namespace engine
