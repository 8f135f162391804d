/*
 * Works out a button's look from its current flags instead of storing it. ApplyVisual asks
 * CurrentSprite for a name, which depends on CurrentVisualState, and hands it to the object's
 * UiImage. Clicks go on to the onClick list.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"

namespace engine {

Button::Button(const Button& other)
    : ComponentOf<Button, Selectable>(other),
      normalSprite(other.normalSprite),
      hoverSprite(other.hoverSprite),
      pressedSprite(other.pressedSprite),
      disabledSprite(other.disabledSprite) {}

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("normalSprite", normalSprite);
  v.Field("hoverSprite", hoverSprite);
  v.Field("pressedSprite", pressedSprite);
  v.Field("disabledSprite", disabledSprite);
}

Button::VisualState Button::CurrentVisualState() const {
  // Tested first, so a disabled button ignores hover and press.
  if (!interactable || !Enabled()) return VisualState::Disabled;
  // A press whose pointer has left the button shows Normal, and shows Pressed again if the pointer
  // returns while still held.
  if (IsPressed() && IsHovered()) return VisualState::Pressed;
  if (IsHovered()) return VisualState::Hover;
  return VisualState::Normal;
}

const std::string& Button::CurrentSprite() const {
  const std::string* chosen = &normalSprite;
  switch (CurrentVisualState()) {
    case VisualState::Normal:
      break;
    case VisualState::Hover:
      chosen = &hoverSprite;
      break;
    case VisualState::Pressed:
      chosen = &pressedSprite;
      break;
    case VisualState::Disabled:
      chosen = &disabledSprite;
      break;
  }
  return chosen->empty() ? normalSprite : *chosen;
}

void Button::ApplyVisual() {
  const std::string& sprite = CurrentSprite();
  // Empty here means that normalSprite is empty too, as CurrentSprite has already fallen back to
  // it.
  if (sprite.empty()) return;
  if (UiImage* image = GetObject().GetComponent<UiImage>()) image->SetSprite(sprite);
}

void Button::OnClick() {
  onClick.Raise();
}

}  // namespace engine
