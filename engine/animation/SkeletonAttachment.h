#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

// Something a skeletal figure wears beyond its slot colours, whatever skin it shows: an item
// (`name`, a free word the app draws: "cap", "stripes"...) in `color`, worn at `slot` (a free word
// too: "hat", "outfit", "eyes"...). An attachment without a name only colours its slot ("hair").
struct SkeletonAttachment {
  std::string slot;
  std::string name;
  Color color{1, 1, 1, 1};
};

}  // namespace engine
