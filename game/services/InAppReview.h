#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "platform/review/ReviewTicket.h"

namespace platform {
class StoreReview;
}

namespace Controller {

// Asks the store for its rating prompt (the victory screen calls Review at the configured
// levels). Whether the prompt appears is the store's decision; nothing comes back to the game.
// One per scene; a flow still running when the scene goes ends with it.
class InAppReview : public engine::ComponentOf<InAppReview, Core::Singleton<InAppReview>> {
 public:
  std::shared_ptr<platform::StoreReview> _reviewManager;
  std::optional<platform::ReviewTicket> _playReviewInfo;
  engine::RoutineHandle _reviewCache;

  InAppReview() = default;
  // A copy starts without the run-time state of the original.
  InAppReview(const InAppReview& other) : ComponentOf(other) {}

  void OnStart() override;
  // Starts one review flow; nothing happens before the first frame or without a store.
  void Review();

 private:
  engine::Routine ShowReview();
};

}  // namespace Controller
