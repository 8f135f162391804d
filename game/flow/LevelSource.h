#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace Controller {

// The level asset a level copy was made from ("levels/kavelo/level_03.json", as its mode's list
// names it). The catalogue puts one on every copy it makes, so that what a controller shows can
// be told apart from what the stored level number names.
class LevelSource : public engine::ComponentOf<LevelSource> {
 public:
  std::string file;

  // The file `level` was copied from; empty for a level that the catalogue did not make.
  [[nodiscard]] static std::string FileOf(const engine::Object& level);
};

}  // namespace Controller
