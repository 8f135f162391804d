#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/util/Random.h"
#include "platform/ads/AdError.h"

namespace platform {

// What the desktop's simulated ad networks share: their own seeded random generator (so one
// network's draws never shift another's), the events they owe the game, raised from their
// frame step rather than inside the call that caused them, and the outcome of a load.
class SimulatedNetwork {
 public:
  SimulatedNetwork(engine::Engine& engine, std::uint32_t seed) : _engine(engine), _random(seed) {}

  [[nodiscard]] engine::Engine& GetEngine() const { return _engine; }
  [[nodiscard]] engine::Random& GetRandom() { return _random; }

  // Raises `event` in the next RaiseDue.
  void Later(std::function<void()> event) { _pending.push_back(std::move(event)); }
  // Raises what was owed before this call; what those events owe waits for the next one.
  void RaiseDue();

  // A finished load's outcome: nothing when an ad was filled (with probability `fill`), else
  // the network's error (`noFill` or `offline`, the latter whenever the network is unreachable).
  [[nodiscard]] std::optional<AdError> LoadError(float fill, const AdError& noFill,
                                                 const AdError& offline);

 private:
  engine::Engine& _engine;
  engine::Random _random;
  std::vector<std::function<void()>> _pending;
};

}  // namespace platform
