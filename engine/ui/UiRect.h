#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

// The rectangle of a UI object: size in canvas units (before the object's scale) and pivot, the
// point of the rectangle at the object's position ((0,0) bottom-left, (0.5,0.5) centre, (1,1)
// top-right). Buttons and toggles are hit inside it; sprites and labels are drawn in it.
class UiRect : public ComponentOf<UiRect> {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  void Reflect(FieldVisitor& v) override;

  void SetSize(Vec2 newSize) { size = newSize; }
  // The rectangle's local corners relative to the object's origin, before scale.
  [[nodiscard]] CanvasRect LocalRect() const;
  // The rectangle in its canvas's units, after the scales of the object and its parents
  // (rotation is not considered: UI rectangles stay axis-aligned). Empty without a canvas.
  [[nodiscard]] CanvasRect RectInCanvas() const;
};

}  // namespace engine
