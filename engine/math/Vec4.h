#pragma once

namespace engine {

// Four numbers handed to a shader together (a rectangle, an offset and a sharpness, ...).
struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace engine
