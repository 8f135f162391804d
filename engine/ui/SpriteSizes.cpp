/*
 * Keeps one shared map from sprite name to size; registering a name again overwrites its size.
 */
#include "engine/ui/SpriteSizes.h"

namespace engine {

std::map<std::string, Vec2>& SpriteSizes::Table() {
  // Built on the first call, so a Register during static initialisation finds a constructed map.
  static std::map<std::string, Vec2> table;
  return table;
}

void SpriteSizes::Register(const std::string& sprite, Vec2 size) {
  Table()[sprite] = size;
}

Vec2 SpriteSizes::Size(const std::string& sprite) {
  auto found = Table().find(sprite);
  return found != Table().end() ? found->second : DEFAULT_SIZE;
}

bool SpriteSizes::IsKnown(const std::string& sprite) {
  return Table().contains(sprite);
}

void SpriteSizes::Clear() {
  Table().clear();
}

}  // namespace engine
