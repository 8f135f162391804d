#pragma once

#include <memory>
#include <vector>

#include "platform/review/StoreReview.h"

namespace platform {

// Store review for tests: keeps every operation so the test completes them when it likes.
class FakeStoreReview : public StoreReview {
 public:
  [[nodiscard]] std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  [[nodiscard]] std::shared_ptr<ReviewOperation> LaunchReviewFlow(
      const ReviewTicket& ticket) override;

  std::vector<std::shared_ptr<ReviewOperation>> requests;
  std::vector<std::shared_ptr<ReviewOperation>> launches;
  std::vector<ReviewTicket> launchedTickets;
};

}  // namespace platform
