#include "engine/util/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 24 bits is a float's full mantissa: every step of the unit interval is representable, and the
// largest draw maps to exactly 1.
constexpr int UNIT_BITS = 24;
constexpr std::uint32_t UNIT_STEPS = (1u << UNIT_BITS) - 1u;
constexpr std::uint64_t DRAW_COUNT = std::uint64_t{1} << 32;

}  // namespace

float Random::Value() {
  const std::uint32_t step = _engine() >> (32 - UNIT_BITS);
  return static_cast<float>(step) / static_cast<float>(UNIT_STEPS);
}

float Random::Range(float min, float max) {
  const float t = Value();
  // std::lerp returns min at 0 and max at 1 exactly and stays monotonic in between; computing in
  // double keeps min + (max - min) from overflowing for extreme floats.
  const auto value = static_cast<float>(std::lerp(double{min}, double{max}, double{t}));
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the top partial block of draws so that every value in the span is equally likely.
  const std::uint64_t limit = DRAW_COUNT - DRAW_COUNT % span;
  std::uint64_t draw = _engine();
  while (draw >= limit) draw = _engine();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
