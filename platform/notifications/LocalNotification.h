#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace platform {

// Delays in ticks of 100 ns, the unit notification schedules are computed in.
using NotificationDelay = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// One notification to show after `delay`.
struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string body;
  NotificationDelay delay{0};
  std::string smallIcon;
  std::string largeIcon;
  std::string customData;
};

}  // namespace platform
