#pragma once

#include <optional>

#include "platform/review/ReviewErrorCode.h"
#include "platform/review/ReviewTicket.h"

namespace platform {

// One asynchronous step of the review flow (a request or a launch). A timed routine waits on
// it with WaitUntil([op] { return op->IsDone(); }). The facility completes it on the main
// thread, never inside the call that started it.
class ReviewOperation {
 public:
  [[nodiscard]] bool IsDone() const { return _done; }
  [[nodiscard]] ReviewErrorCode Error() const { return _error; }
  // The ticket of a successful request; nothing otherwise.
  [[nodiscard]] const std::optional<ReviewTicket>& Ticket() const { return _ticket; }

  // Called by the facility, once; later calls are ignored.
  void Complete(ReviewErrorCode error, std::optional<ReviewTicket> ticket = std::nullopt);

 private:
  bool _done = false;
  ReviewErrorCode _error = ReviewErrorCode::NoError;
  std::optional<ReviewTicket> _ticket;
};

}  // namespace platform
