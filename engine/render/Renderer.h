#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything the app draws in the world (not the UI canvas). Drawables are drawn in
// increasing sortingOrder; equal orders keep scene-tree order (parents before children, earlier
// siblings first, components in the order they were added). `GetComponent<Renderer>()` finds an
// object's renderer whatever its kind.
class Renderer : public Component {
 public:
  enum class Kind { Sprite, Line, Mesh, Particles };

  int sortingOrder = 0;
  Material material;

  [[nodiscard]] virtual Kind GetKind() const = 0;
  // Whether the app draws it this frame: active in the hierarchy and enabled, plus whatever the
  // kind adds (a line needs two points, particles must be playing).
  [[nodiscard]] virtual bool IsDrawn() const { return IsActiveAndEnabled(); }

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
