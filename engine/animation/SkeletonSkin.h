#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One look of a skeletal figure: a colour for each slot of its skeleton (body, head, ...), in the
// skeleton's slot order.
struct SkeletonSkin {
  std::string name;
  std::vector<Color> slotColors;
};

}  // namespace engine
