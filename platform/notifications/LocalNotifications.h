#pragma once

#include <functional>

#include "platform/notifications/LocalNotification.h"
#include "platform/notifications/NotificationChannel.h"

namespace platform {

// The device's local notifications: shown by the system at their time, even when the game is
// not running. Main thread only.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Cancels every notification of the app still waiting to be shown.
  virtual void CancelAllPending() = 0;
  // Registers (or updates) a channel; notifications name the channel they go to.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules one notification; one on an unregistered channel is dropped, as the system does.
  virtual void Send(const LocalNotification& notification) = 0;
  // Runs `changes`, calls of this object, as one change: a list kept on disk is written once at
  // the end instead of once per call.
  virtual void Batch(const std::function<void()>& changes) { changes(); }
};

}  // namespace platform
