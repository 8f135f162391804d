/*
 * Records sent notifications in memory; one whose channel is not registered is only counted, so
 * tests can check both outcomes.
 */
#include "platform/notifications/FakeLocalNotifications.h"

#include <algorithm>

namespace platform {

void FakeLocalNotifications::Send(const LocalNotification& notification) {
  bool registered = std::any_of(channels.begin(), channels.end(), [&](const auto& channel) {
    return channel.id == notification.channelId;
  });
  if (!registered) {
    ++dropped;
    return;
  }
  pending.push_back(notification);
}

}  // namespace platform
