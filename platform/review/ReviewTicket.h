#pragma once

#include <cstdint>

namespace platform {

// Granted by a successful review flow request; needed to launch the flow.
struct ReviewTicket {
  std::uint64_t id = 0;
};

}  // namespace platform
