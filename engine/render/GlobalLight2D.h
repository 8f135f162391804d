#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The light of the whole scene: at intensity 1 the world is drawn as it is; lower values darken
// everything that no point light reaches (0 = black). One per scene; with none, the scene is
// fully lit.
class GlobalLight2D : public ComponentOf<GlobalLight2D> {
 public:
  float intensity = 1;
  Color color{1, 1, 1, 1};
  // Renderers sorted at or above this order are not part of the lit scene: they are drawn
  // after its darkness and its glows, as they are (what a screen shows in the world over the
  // scene, such as a result card's figures).
  int sceneSortingOrderEnd = std::numeric_limits<int>::max();

  void Reflect(FieldVisitor& v) override;

  // Clamped to 0..1.
  void SetIntensity(float value);
};

}  // namespace engine
