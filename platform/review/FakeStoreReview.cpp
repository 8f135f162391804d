/*
 * Records each call and returns an operation that stays open until the test completes it; launched
 * tickets are kept unchecked, in launch order.
 */
#include "platform/review/FakeStoreReview.h"

namespace platform {

std::shared_ptr<ReviewOperation> FakeStoreReview::RequestReviewFlow() {
  requests.push_back(std::make_shared<ReviewOperation>());
  return requests.back();
}

std::shared_ptr<ReviewOperation> FakeStoreReview::LaunchReviewFlow(const ReviewTicket& ticket) {
  launchedTickets.push_back(ticket);
  launches.push_back(std::make_shared<ReviewOperation>());
  return launches.back();
}

}  // namespace platform
