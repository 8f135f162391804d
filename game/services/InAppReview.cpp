/*
 * Runs the store's two-step review flow as a routine. OnStart fetches the store, Review starts
 * ShowReview, and the ticket from the request step is what the launch step needs.
 */
#include "game/services/InAppReview.h"

#include "platform/core/Platform.h"
#include "platform/review/StoreReview.h"

namespace Controller {

void InAppReview::OnStart() {
  if (platform::Platform* p = platform::Platform::Of(GetEngine())) _reviewManager = p->Review();
}

void InAppReview::Review() {
  if (!_reviewManager) return;
  _reviewCache = StartRoutine(ShowReview());
}

// A failed request ends the flow silently; the launch's outcome is not looked at.
engine::Routine InAppReview::ShowReview() {
  // Local shared pointers keep the store and both operations alive while the routine is suspended.
  std::shared_ptr<platform::StoreReview> store = _reviewManager;
  std::shared_ptr<platform::ReviewOperation> request = store->RequestReviewFlow();
  engine::WaitUntil requested([request] { return request->IsDone(); });
  co_await requested;
  // Both tests are needed, as the ticket is dereferenced for the launch.
  if (request->Error() != platform::ReviewErrorCode::NoError || !request->Ticket()) co_return;
  _playReviewInfo = request->Ticket();
  std::shared_ptr<platform::ReviewOperation> launch = store->LaunchReviewFlow(*_playReviewInfo);
  engine::WaitUntil launched([launch] { return launch->IsDone(); });
  co_await launched;
  // The ticket serves one launch; the next flow requests its own.
  _playReviewInfo.reset();
}

}  // namespace Controller
