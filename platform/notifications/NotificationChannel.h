#pragma once

#include <string>

namespace platform {

// A channel the app posts its notifications on (the player can silence each one).
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

}  // namespace platform
