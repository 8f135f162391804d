/*
 * Stores the first result only, and drops a ticket that arrives with an error.
 */
#include "platform/review/ReviewOperation.h"

namespace platform {

void ReviewOperation::Complete(ReviewErrorCode error, std::optional<ReviewTicket> ticket) {
  if (_done) return;
  _done = true;
  _error = error;
  if (error == ReviewErrorCode::NoError) _ticket = ticket;
}

}  // namespace platform
