#pragma once

namespace platform {

// How a review flow request or launch ended.
enum class ReviewErrorCode { NoError, ErrorUnavailable, ErrorInvalidTicket };

}  // namespace platform
