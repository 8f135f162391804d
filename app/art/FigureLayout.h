#pragma once

#include <string>
#include <vector>

#include "app/art/FigurePalette.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace App {

// Where the parts of a boy or girl figure's torso and head go, in the figure's own units (about
// one unit tall, feet near y = -0.5, facing right): the shirt with its pattern, the head with its
// face, eyewear, hair and hat (or a girl's buns and bow). The walking figure and the skin badge
// both lay the figure out through here, so the badge shows the figure that is worn.
class FigureLayout {
 public:
  struct Part {
    std::string sprite;
    engine::Vec2 centre;
    engine::Vec2 size;
    // Degrees, counter-clockwise.
    float angle = 0;
    engine::Color colour;
  };

  // In drawing order, with the body squashed to `squash` of its height, the head tilted by
  // `tilt` degrees and wearing the face sprite `face`.
  static void Upper(const FigurePalette& palette, float squash, float tilt, const char* face,
                    std::vector<Part>& parts);
  // Where the head's centre is for a body squashed to `squash`.
  [[nodiscard]] static engine::Vec2 HeadCentre(float squash);
};

}  // namespace App
