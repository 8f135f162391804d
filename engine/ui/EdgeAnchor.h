#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"

namespace engine {

// Keeps a UI object at a fixed distance from a point of its canvas's visible rectangle, so that
// what belongs at a window's edge (a HUD's corner buttons) stays there on every window shape
// instead of drifting inward on tall phones or off the window on squat ones. `anchor` is the
// point of the visible rectangle ((0,0) bottom-left, (0.5,0.5) centre, (1,1) top-right) and
// `offset` the object's distance from it in canvas units. The object is placed when shown and
// again whenever the screen's size changes; without a canvas above it, it stays where it is.
class EdgeAnchor : public ComponentOf<EdgeAnchor> {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0, 0};

  void Reflect(FieldVisitor& v) override;
  void OnShown() override { Place(); }
  void OnUpdate() override;

  // Moves the object onto its anchor for the current screen now.
  void Place();

 private:
  Vec2 _placedFor{0, 0};
};

}  // namespace engine
