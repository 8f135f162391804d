#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Skeleton;
}

namespace App {

// The look of a boy or girl figure: the colours read from the skin its skeleton wears, and what
// its skeleton puts on (hat, outfit pattern, eyewear, hair and trousers colours). Everything that
// shows a character (the walking figure, the skin shop's badge) takes it from here, so a skin
// looks the same wherever it appears.
class FigurePalette {
 public:
  // Something worn: its sprite ("" for nothing) and colour.
  struct Worn {
    std::string sprite;
    engine::Color colour;
  };

  engine::Color body;
  engine::Color skin;
  engine::Color accent;
  engine::Color hair;
  engine::Color trousers;
  Worn hat;
  Worn outfit;
  Worn eyes;
  bool girl = false;

  // The palette of `skeleton` in the slot colours it shows now.
  [[nodiscard]] static FigurePalette Of(const engine::Skeleton& skeleton);
  // Whether a skeleton of this shape is drawn as a girl.
  [[nodiscard]] static bool IsGirl(std::string_view shape);
};

}  // namespace App
