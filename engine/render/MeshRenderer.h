#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the figure of its object: the skeletal figure of a SkeletonAnimation on the same object
// (skin colours, animation name and time, horizontal scale), or, without one, a unit quad in the
// material's colour. Being drawn or not is the enabled flag: `SetEnabled(false)` hides it.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
 public:
  [[nodiscard]] Kind GetKind() const override { return Kind::Mesh; }
};

}  // namespace engine
