#pragma once

namespace platform {

// The state of the remote configuration's last fetch.
enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

}  // namespace platform
