#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Skeleton;
}

namespace App {

// The colours a boy or girl figure is drawn in, read from the skin its skeleton wears: everything
// that shows a character (the walking figure, the skin shop's badge) takes them from here, so a
// skin looks the same wherever it appears.
class FigurePalette {
 public:
  engine::Color body;
  engine::Color skin;
  engine::Color accent;
  engine::Color hair;
  engine::Color trousers;

  // The palette of `skeleton` in the slot colours it shows now.
  [[nodiscard]] static FigurePalette Of(const engine::Skeleton& skeleton);
  // Whether a skeleton of this shape is drawn as a girl.
  [[nodiscard]] static bool IsGirl(std::string_view shape);
};

}  // namespace App
