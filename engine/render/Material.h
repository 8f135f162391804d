#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {

// How a renderer is shaded: a shader name the app knows how to draw with, and a tint multiplied
// into the renderer's own colours. Game code may compare and replace the shader every frame; it
// is a plain string, so that costs nothing.
struct Material {
  std::string shader = "Sprites/Default";
  Color color{1, 1, 1, 1};

  bool operator==(const Material&) const = default;

  void Reflect(FieldVisitor& v) {
    v.Field("shader", shader);
    v.Field("color", color);
  }
};

}  // namespace engine
