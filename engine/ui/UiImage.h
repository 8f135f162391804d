#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {

// A sprite drawn in the object's UiRect, tinted by `colour` (alpha included) and by the alpha of
// the panels above it. Only the first `fillAmount` of it is drawn, cut along `fillMethod`:
// Horizontal from the left, Vertical from the bottom, Radial clockwise from the top.
class UiImage : public ComponentOf<UiImage> {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial };

  std::string sprite;
  Color colour;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  void Reflect(FieldVisitor& v) override;

  void SetSprite(std::string name) { sprite = std::move(name); }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  [[nodiscard]] float FillAmount() const { return fillAmount; }
  void SetColour(Color c) { colour = c; }
  void SetAlpha(float alpha) { colour.a = alpha; }
  // Sizes the object's UiRect (adding one if missing) to the sprite's registered native size
  // (SpriteSizes).
  void SetNativeSize();
};

}  // namespace engine
