/*
 * Turns a schedule of day offsets and clock times into delays from now and queues a local
 * notification for each one still due. OnStart clears what was queued before, then walks the
 * schedule through SetNotification, which measures the delay with PushTime and drops times too far
 * past before calling Send. Without the platform's notification service nothing is scheduled.
 */
#include "game/services/NotificationManager.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "game/core/RootManager.h"
#include "platform/core/Platform.h"
#include "platform/notifications/LocalNotifications.h"

namespace Controller {

void NotificationManager::Reflect(engine::FieldVisitor& v) {
  ComponentOf::Reflect(v);
  v.Field("notificationData", notificationData);
}

void NotificationManager::OnStart() {
  platform::Platform* p = platform::Platform::Of(GetEngine());
  if (!p || !p->Notifications()) return;
  platform::LocalNotifications& notifications = *p->Notifications();
  // Dozens of changes at every start: one write of the saved list instead of one per change.
  notifications.Batch([this, &notifications] {
    // Cancelling has to come first: run later, it would also wipe the reminders queued below.
    notifications.CancelAllPending();
    notifications.RegisterChannel({CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION});
    ScheduleCurrentNotifications();
    PluginManager::RootManager* root = PluginManager::RootManager::Instance();
    if (root && root->testNotification) {
      Send(TEST_TITLE, TEST_BODY,
           std::chrono::duration_cast<platform::NotificationDelay>(TEST_DELAY));
    }
  });
}

void NotificationManager::ScheduleCurrentNotifications() {
  engine::Random& random = GetEngine().GetRandom();
  for (const Data::Notification& day : notificationData.notifications) {
    for (const Data::NotificationInfo& time : day.info) {
      // An empty list has no valid index to pick, so this time gets no notification.
      if (time.contents.empty()) continue;
      int pick = random.Range(0, static_cast<int>(time.contents.size()));
      const Data::NotificationContent& content = time.contents[static_cast<std::size_t>(pick)];
      SetNotification(day.day, time.hour, time.minute, content.title, content.body);
    }
  }
}

void NotificationManager::SetNotification(int day, int hour, int minute, const std::string& title,
                                          const std::string& body) {
  platform::NotificationDelay delay = PushTime(day, hour, minute);
  // At 20:30, a 9:00 entry for day 0 gives minus 11.5 hours and is dropped; the same entry for day
  // 1 gives 12.5 hours and is sent.
  if (delay >= PAST_TOLERANCE) Send(title, body, delay);
}

platform::NotificationDelay NotificationManager::PushTime(int day, int hour, int minute) const {
  platform::Platform* p = platform::Platform::Of(GetEngine());
  auto now = p && p->Clock() ? p->Clock()->Now() : std::chrono::system_clock::now();
  return PushTime(now, day, hour, minute);
}

// The calendar sum is left to mktime, which carries minutes, days and months over and applies
// the local time zone's daylight-saving rules of the target date.
platform::NotificationDelay NotificationManager::PushTime(std::chrono::system_clock::time_point now,
                                                          int day, int hour, int minute) {
  std::time_t nowSeconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&nowSeconds, &local);
  // The day may run past the month's end: day 3 counted from 30 January makes 33, which mktime
  // turns into 2 February.
  local.tm_mday += day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = 0;
  // Minus one makes mktime work out daylight saving for the target; keeping now's flag could put
  // the result an hour off when the clocks change in between.
  local.tm_isdst = -1;
  auto target = std::chrono::system_clock::from_time_t(std::mktime(&local));
  return std::chrono::duration_cast<platform::NotificationDelay>(target - now);
}

void NotificationManager::Send(const std::string& title, const std::string& body,
                               platform::NotificationDelay delay) const {
  platform::Platform* p = platform::Platform::Of(GetEngine());
  if (!p || !p->Notifications()) return;
  p->Notifications()->Send({CHANNEL_ID, title, body, delay, SMALL_ICON, LARGE_ICON, ""});
}

}  // namespace Controller
