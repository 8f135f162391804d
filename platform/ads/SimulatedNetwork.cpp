/*
 * Delivers queued events and draws load outcomes.
 */
#include "platform/ads/SimulatedNetwork.h"

#include <utility>

namespace platform {

void SimulatedNetwork::RaiseDue() {
  // Emptied first, since an event may call Later during the walk.
  auto due = std::exchange(_pending, {});
  for (auto& event : due) event();
}

std::optional<AdError> SimulatedNetwork::LoadError(float fill, const AdError& noFill,
                                                   const AdError& offline) {
  // Checked before the draw, so offline loads use no random number.
  if (!_engine.Identity().IsNetworkReachable()) return offline;
  if (_random.Value() < fill) return std::nullopt;
  return noFill;
}

}  // namespace platform
