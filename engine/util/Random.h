#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one uniform random generator. Draws depend only on the seed and the order of
// calls: the mapping from the Mersenne Twister's output to ranges is our own (the standard
// distributions may differ between library versions), so a seed replays identically on every
// platform and build.
class Random {
 public:
  // mt19937's own default seed, so an unseeded run (tests, headless) is still reproducible.
  static constexpr std::uint32_t DEFAULT_SEED = 5489u;

  explicit Random(std::uint32_t seed = DEFAULT_SEED) : _engine(seed) {}

  void Seed(std::uint32_t seed) { _engine.seed(seed); }

  // A float in [min, max], both ends included: Range(a, a) is a, and max itself can be drawn.
  // Reversed bounds are accepted and give a value between them.
  float Range(float min, float max);
  // An int in [min, maxExclusive). When the range is empty (min >= maxExclusive) returns min
  // without consuming a draw.
  int Range(int min, int maxExclusive);
  // A float in [0, 1], both ends included.
  float Value();

 private:
  std::mt19937 _engine;
};

}  // namespace engine
