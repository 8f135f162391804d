#pragma once

#include <map>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {

// The native pixel size of each known sprite, registered by whoever knows the art (the app's
// atlas, content loaders, tests). Read by UiImage::SetNativeSize. Main thread only.
class SpriteSizes {
 public:
  static constexpr Vec2 DEFAULT_SIZE{100, 100};

  static void Register(const std::string& sprite, Vec2 size);
  // The registered size, or DEFAULT_SIZE for an unknown sprite.
  [[nodiscard]] static Vec2 Size(const std::string& sprite);
  [[nodiscard]] static bool IsKnown(const std::string& sprite);
  static void Clear();

 private:
  static std::map<std::string, Vec2>& Table();
};

}  // namespace engine
