#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/data/NotificationData.h"
#include "platform/notifications/LocalNotification.h"

namespace Controller {

// Schedules the game's reminder notifications each time its scene starts: every earlier
// pending one is cancelled, then each time of the schedule still ahead is sent with one of its
// texts picked at random.
class NotificationManager : public engine::ComponentOf<NotificationManager> {
 public:
  static constexpr const char* CHANNEL_ID = "channel_id";
  static constexpr const char* CHANNEL_NAME = "Default Channel";
  static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
  static constexpr const char* SMALL_ICON = "icon_0";
  static constexpr const char* LARGE_ICON = "icon_1";
  static constexpr const char* TEST_TITLE = "Test Notification";
  static constexpr const char* TEST_BODY = "Notifications work. See you soon in Kavelo!";
  static constexpr std::chrono::seconds TEST_DELAY{5};
  // Moments this close behind now still count as now.
  static constexpr platform::NotificationDelay PAST_TOLERANCE{-9};

  Data::NotificationData notificationData;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // From `now` to `day` days after now's local date, at hour:minute:00 local time.
  [[nodiscard]] static platform::NotificationDelay PushTime(
      std::chrono::system_clock::time_point now, int day, int hour, int minute);

 private:
  void ScheduleCurrentNotifications();
  void SetNotification(int day, int hour, int minute, const std::string& title,
                       const std::string& body);
  [[nodiscard]] platform::NotificationDelay PushTime(int day, int hour, int minute) const;
  void Send(const std::string& title, const std::string& body,
            platform::NotificationDelay delay) const;
};

}  // namespace Controller
