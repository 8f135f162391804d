#pragma once

#include <string>

namespace platform {

// Why an ad could not be loaded or shown.
struct AdError {
  // The mediation's codes used by the desktop network.
  static constexpr int NO_FILL = 509;
  static constexpr int NOT_READY = 520;

  int code = 0;
  std::string description;
};

}  // namespace platform
