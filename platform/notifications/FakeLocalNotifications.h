#pragma once

#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

// Local notifications for tests: `pending` holds what was sent since the last cancel, in order;
// `dropped` counts sends to unregistered channels.
class FakeLocalNotifications : public LocalNotifications {
 public:
  void CancelAllPending() override {
    pending.clear();
    ++cancels;
  }
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  // Keeps the notification unless its channel was never registered.
  void Send(const LocalNotification& notification) override;

  std::vector<LocalNotification> pending;
  std::vector<NotificationChannel> channels;
  int cancels = 0;
  int dropped = 0;
};

}  // namespace platform
