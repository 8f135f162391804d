#pragma once

#include <string>

namespace engine {

// A named animation of a skeletal figure. The stand-in has no keys: the app poses the figure
// from the name and the time into it.
struct AnimationClip {
  std::string name;
  float duration = 1;  // seconds, above 0
};

}  // namespace engine
