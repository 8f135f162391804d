#pragma once

#include <memory>

#include "platform/review/ReviewOperation.h"
#include "platform/review/ReviewTicket.h"

namespace platform {

// The store's in-app rating prompt. Whether the prompt really appears is the store's decision
// (it limits how often a player is asked); the game learns nothing of the outcome. Main thread.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  // Asks for a review flow; on success the operation carries the ticket to launch it with.
  [[nodiscard]] virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  // Launches the flow; the operation completes when the flow is over.
  [[nodiscard]] virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(
      const ReviewTicket& ticket) = 0;
};

}  // namespace platform
