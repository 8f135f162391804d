#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;

// Makes its object a screen that replaces another canvas while it is up: from the moment the
// object is shown until it is hidden, `covered` neither draws nor takes the pointer, so none of
// that layer shows through the screen's veil or doubles the screen's own buttons. The covered
// canvas's objects keep running (routines, tweens, delayed calls), so nothing of what they do
// waits for the cover; it draws again when the last of its covers is hidden.
class CanvasCover : public ComponentOf<CanvasCover> {
 public:
  Ref<Canvas> covered;

  CanvasCover() = default;
  // A copy starts its own life cycle and holds no cover yet.
  CanvasCover(const CanvasCover& other) : ComponentOf(other), covered(other.covered) {}

  void Reflect(FieldVisitor& v) override;
  void OnShown() override;
  void OnHidden() override;

 private:
  // The canvas this cover holds, so the cover given back is the one taken even if `covered` is
  // re-pointed while shown.
  Ref<Canvas> _held;
};

}  // namespace engine
