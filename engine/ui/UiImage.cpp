/*
 * Handles the image's field reflection, its fill limit and its sizing from the SpriteSizes table.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiImage::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("colour", colour);
  v.Field("fillAmount", fillAmount, Range::Fraction());
  v.Field("fillMethod", fillMethod, FillMethod::Radial);
}

void UiImage::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::SetNativeSize() {
  UiRect* rect = GetObject().GetComponent<UiRect>();
  if (!rect) rect = GetObject().AddComponent<UiRect>();
  // The size is read once, so a sprite changed or registered later needs another call.
  rect->SetSize(SpriteSizes::Size(sprite));
}

}  // namespace engine
