#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable UI element with a click list. Its visual state picks one of four sprite names;
// when the object has a UiImage, the chosen sprite is put on it at each state change (an empty
// name leaves the image's sprite as it is, so an image-only button keeps its art). The app draws
// a Disabled button dimmed.
class Button : public ComponentOf<Button, Selectable> {
 public:
  enum class VisualState { Normal, Hover, Pressed, Disabled };

  std::string normalSprite;
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  EventList<> onClick;

  Button() = default;
  // Copies authored fields; the click list is not copied (callbacks belong to their owners).
  Button(const Button& other);

  void Reflect(FieldVisitor& v) override;
  void OnShown() override { ApplyVisual(); }

  [[nodiscard]] VisualState CurrentVisualState() const;
  // Puts the current state's sprite on the object's UiImage; call after changing sprite names.
  void ApplyVisual();
  // The sprite name of the current state, falling back to normalSprite when that state's is
  // empty.
  [[nodiscard]] const std::string& CurrentSprite() const;

 protected:
  void OnClick() override;
  void OnStateChanged() override { ApplyVisual(); }
};

}  // namespace engine
