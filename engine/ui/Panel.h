#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

// Groups a UI subtree: its alpha multiplies the alpha of everything below it, and with
// `clipping` on, the subtree is drawn and hit only inside the clip rectangle (clipCentre and
// clipSize, relative to the panel's position and scaled with it, in canvas units; clipSoftness
// is the width of a soft edge on each axis, 0 for a hard edge). A panel with
// `blocksPointer` takes presses inside its UiRect (anywhere on its canvas without a UiRect), so
// nothing under it, UI or scene, receives them.
class Panel : public ComponentOf<Panel> {
 public:
  float alpha = 1;
  bool clipping = false;
  Vec2 clipCentre{0, 0};
  Vec2 clipSize{0, 0};
  Vec2 clipSoftness{0, 0};
  bool blocksPointer = false;

  void Reflect(FieldVisitor& v) override;

  // Clamped to 0..1.
  void SetAlpha(float value);
  [[nodiscard]] float Alpha() const { return alpha; }
  // This panel's own clip rectangle in canvas units, or nothing when clipping is off or the
  // panel is on no canvas.
  [[nodiscard]] std::optional<CanvasRect> ClipRect() const;

  // The product of the alphas of the enabled panels at and above `object`.
  [[nodiscard]] static float AlphaOf(const Object& object);
  // The intersection of the clip rectangles of the enabled panels at and above `object`
  // (possibly empty), or nothing when none clips.
  [[nodiscard]] static std::optional<CanvasRect> ClipRectOf(const Object& object);
};

}  // namespace engine
