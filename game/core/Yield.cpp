#include "game/core/Yield.h"

#include <cmath>
#include <unordered_map>

namespace Core {

namespace {

// Entries are never removed, and unordered_map keeps references to its entries valid across
// rehashing, so a returned wait stays valid for the whole process.
template <class Wait>
const Wait& Cached(std::unordered_map<float, Wait>& cache, float seconds) {
  if (std::isnan(seconds)) seconds = 0;
  return cache.try_emplace(seconds, seconds).first->second;
}

template <class Wait>
std::unordered_map<float, Wait> MakeCache() {
  std::unordered_map<float, Wait> cache;
  cache.reserve(Yield::CACHE_CAPACITY);
  return cache;
}

}  // namespace

const engine::WaitForSeconds& Yield::GetTime(float seconds) {
  static std::unordered_map<float, engine::WaitForSeconds> timeInterval =
      MakeCache<engine::WaitForSeconds>();
  return Cached(timeInterval, seconds);
}

const engine::WaitForSecondsRealtime& Yield::GetRealtime(float seconds) {
  static std::unordered_map<float, engine::WaitForSecondsRealtime> timeReal =
      MakeCache<engine::WaitForSecondsRealtime>();
  return Cached(timeReal, seconds);
}

const engine::EndOfFrame& Yield::EndFrame() {
  static const engine::EndOfFrame endFrame;
  return endFrame;
}

const engine::WaitForSeconds& Yield::Wait05() {
  static const engine::WaitForSeconds wait05(0.5f);
  return wait05;
}

const engine::WaitForSeconds& Yield::Wait1() {
  static const engine::WaitForSeconds wait1(1.0f);
  return wait1;
}

}  // namespace Core
