#pragma once

#include <string_view>

namespace App {

// How a skeletal figure stands at one moment of one animation, in the figure's own units (one
// unit is the figure's height, feet at -0.5, facing right). The animations are known by name:
// run bobs with swinging limbs, win jumps with raised arms, die and truot (a slip) end lying
// down, detect shows a "!" mark, lose slumps; anything else breathes gently.
struct FigurePose {
  float lift = 0;
  // Degrees counter-clockwise about the figure's middle.
  float bodyAngle = 0;
  float sink = 0;
  float squash = 1;
  float legSwing = 0;
  float armSwing = 0;
  float armRaise = 0;
  float headTilt = 0;
  const char* face = nullptr;
  bool alert = false;
  float alertScale = 1;

  // `time` is seconds into the animation, `duration` its length (looping ones wrap the time).
  [[nodiscard]] static FigurePose For(std::string_view animation, float time, float duration);
};

}  // namespace App
