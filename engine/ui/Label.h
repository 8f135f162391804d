#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {

// Text drawn in the object's UiRect (or around its position without one), tinted by `colour`
// and by the alpha of the panels above it. `fontSize` is in canvas units.
class Label : public ComponentOf<Label> {
 public:
  enum class Alignment { Left, Centre, Right };

  std::string text;
  int fontSize = 48;
  Color colour;
  Alignment alignment = Alignment::Centre;
  bool outline = false;
  Color outlineColour{0, 0, 0, 1};
  float outlineWidth = 2;

  void Reflect(FieldVisitor& v) override;

  void SetText(std::string value) { text = std::move(value); }
  [[nodiscard]] const std::string& Text() const { return text; }
  void SetColour(Color c) { colour = c; }
  void SetAlpha(float alpha) { colour.a = alpha; }
};

}  // namespace engine
