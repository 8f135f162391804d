/*
 * Checks two services against fakes that record what they are asked to do. A review is a request,
 * then a launch with the ticket it returned, and the test completes each step by hand to see what
 * happens in between. Notifications are worked out from a schedule and a clock fixed at 14:00
 * local time, so the expected delays are exact; Start puts the fakes in place first and Run then
 * plays one start of the app. The last tests read schedules from JSON, the shipped one as well as
 * malformed ones with the error each must give.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/RootManager.h"
#include "game/data/NotificationData.h"
#include "game/services/InAppReview.h"
#include "game/services/NotificationManager.h"
#include "platform/core/FakeWallClock.h"
#include "platform/core/Platform.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "platform/review/FakeStoreReview.h"

namespace Controller {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using Delay = platform::NotificationDelay;

TEST(InAppReview, RequestThenLaunchWithTheTicket) {
  struct Case {
    const char* what;
    platform::ReviewErrorCode requestError;
    std::size_t launches;
  } cases[] = {
      {"granted", platform::ReviewErrorCode::NoError, 1},
      {"refused", platform::ReviewErrorCode::ErrorUnavailable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    auto store = std::make_shared<platform::FakeStoreReview>();
    platform::Platform::Install(engine).SetStoreReview(store);
    auto* review = engine.CreateObject("InAppReview")->AddComponent<InAppReview>();
    // Asked too early, the call does nothing and is not kept for later: after the first frame
    // Review has to be called again.
    review->Review();
    EXPECT_TRUE(store->requests.empty()) << "no manager before the first frame";
    engine.RunFrames(1);
    review->Review();
    ASSERT_EQ(store->requests.size(), 1u);
    // The request is left open for several frames, so a launch that did not wait for its answer
    // would show here.
    engine.RunFrames(3);
    EXPECT_TRUE(store->launches.empty()) << "waits for the request";
    // The ticket's number is arbitrary; finding the same 77 at the launch shows that it was passed
    // on.
    store->requests[0]->Complete(c.requestError, platform::ReviewTicket{77});
    engine.RunFrames(1);
    ASSERT_EQ(store->launches.size(), c.launches);
    if (c.launches == 0) {
      // A refusal leaves no review info behind and starts no launch.
      EXPECT_FALSE(review->_playReviewInfo);
      continue;
    }
    EXPECT_EQ(store->launchedTickets[0].id, 77u);
    EXPECT_TRUE(review->_playReviewInfo) << "held until the launch is over";
    store->launches[0]->Complete(platform::ReviewErrorCode::NoError);
    engine.RunFrames(1);
    EXPECT_FALSE(review->_playReviewInfo);
  }
}

// Today at 14:00:00 local time, on a date far from daylight-saving changes.
std::chrono::system_clock::time_point TodayAt1400() {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so this is 17 January 2024.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 17;
  local.tm_hour = 14;
  // A negative value lets mktime work out whether daylight saving applies. As mktime reads local
  // time, the hour is 14 in whatever zone the test runs.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Each title becomes one text with the body "b"; several titles give the manager a choice for the
// same time.
Data::NotificationInfo At(int hour, int minute, std::vector<std::string> titles = {"t"}) {
  Data::NotificationInfo info{hour, minute, {}};
  for (auto& title : titles) info.contents.push_back({title, "b"});
  return info;
}

struct Start {
  engine::Engine engine;
  // Shared with the platform, so a test can read what was scheduled after the run.
  std::shared_ptr<platform::FakeLocalNotifications> notes =
      std::make_shared<platform::FakeLocalNotifications>();
  PluginManager::RootManager* root = nullptr;

  Start() {
    auto& p = platform::Platform::Install(engine);
    // The fakes go in before the root object and the notification manager are created, so neither
    // meets the platform's own clock or notifications.
    p.SetNotifications(notes);
    p.SetClock(std::make_shared<platform::FakeWallClock>(TodayAt1400()));
    root = engine.CreateObject("RootManager")->AddComponent<PluginManager::RootManager>();
  }
  // Each call adds a new manager to the same engine, which stands for another start of the app.
  // The schedule is set before the frame in which the manager first runs.
  void Run(const Data::NotificationData& schedule) {
    engine::Object* scene = engine.CreateObject("Notifications");
    scene->AddComponent<NotificationManager>()->notificationData = schedule;
    engine.RunFrames(1);
  }
};

TEST(NotificationManager, DelaysAtAFixedClock) {
  // With the clock at 14:00, 20:00 is 6 h away, and 09:30 tomorrow is 10 h to midnight plus 9 h 30
  // min. A time equal to now is still sent, with a delay of zero; 13:59 has passed and is dropped.
  // Day 7 at the same hour is 7 * 24 h.
  struct Case {
    int day;
    int hour;
    int minute;
    bool sent;
    Delay delay;
  } cases[] = {
      {0, 20, 0, true, hours(6)}, {0, 9, 30, false, {}},  {1, 9, 30, true, hours(19) + minutes(30)},
      {0, 14, 0, true, Delay(0)}, {0, 13, 59, false, {}}, {7, 14, 0, true, hours(24 * 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute));
    Start s;
    s.Run({{{c.day, {At(c.hour, c.minute)}}}});
    // Asserted, since the first entry is read below when one was sent.
    ASSERT_EQ(s.notes->pending.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    const platform::LocalNotification& sent = s.notes->pending[0];
    EXPECT_EQ(sent.delay, c.delay);
    EXPECT_EQ(sent.channelId, "channel_id");
    EXPECT_EQ(sent.smallIcon, "icon_0");
    EXPECT_EQ(sent.largeIcon, "icon_1");
    EXPECT_EQ(sent.customData, "");
  }
}

TEST(NotificationManager, EachStartReplacesThePendingSetAndPicksTextsEvenly) {
  Start s;
  // Of the three times, today's 09:00 has passed, which leaves 20:00 today and 08:00 tomorrow.
  Data::NotificationData schedule{{{0, {At(9, 0), At(20, 0, {"a", "b", "c"})}}, {1, {At(8, 0)}}}};
  std::map<std::string, int> picks;
  constexpr int STARTS = 300;
  for (int i = 0; i < STARTS; ++i) {
    s.Run(schedule);
    ASSERT_EQ(s.notes->pending.size(), 2u) << "one set, never two; 09:00 today is past";
    // The first entry is today's 20:00, the one time with three titles to pick from.
    picks[s.notes->pending[0].title]++;
  }
  EXPECT_EQ(s.notes->channels.back().name, "Default Channel");
  EXPECT_EQ(s.notes->channels.back().description, "Generic notifications");
  for (const char* title : {"a", "b", "c"}) {
    // An even pick gives about 100 of 300 starts per title. The bounds accept 61 to 139, nearly
    // five standard deviations either way, so chance alone hardly ever fails the test.
    EXPECT_GT(picks[title], STARTS / 3 - 40) << title;
    EXPECT_LT(picks[title], STARTS / 3 + 40) << title;
  }
}

TEST(NotificationManager, TestNotificationFiveSecondsAfterStart) {
  Start s;
  // Set before the run, because the manager does its scheduling in that first frame.
  s.root->testNotification = true;
  s.Run({{{1, {At(10, 0)}}}});
  ASSERT_EQ(s.notes->pending.size(), 2u);
  // The test notification comes after the one from the schedule, so it is the second entry.
  EXPECT_EQ(s.notes->pending[1].title, "Test Notification");
  EXPECT_EQ(s.notes->pending[1].delay, std::chrono::seconds(5));
}

TEST(NotificationData, ShippedScheduleCoversAWeekWithSeveralTextsPerTime) {
  std::string error;
  auto data = Data::NotificationData::Load(Data::NotificationData::DefaultFile(), error);
  ASSERT_TRUE(data) << error;
  // Asserted, because back() on an empty list is undefined.
  ASSERT_FALSE(data->notifications.empty());
  EXPECT_GE(data->notifications.back().day, 7);
  for (const auto& day : data->notifications) {
    for (const auto& time : day.info) EXPECT_GE(time.contents.size(), 2u);
  }
}

TEST(NotificationData, RefusedSchedulesNameThePath) {
  // Each document breaks one rule, and the error names the file and the JSON path of the faulty
  // value. Limits are probed just outside: hour 24, minute 60, day -1. A misspelt key such as "dy"
  // is refused, not ignored.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"notifications":[{"day":0,"info":[{"hour":24,"minute":0,"contents":[{"title":"t","body":"b"}]}]}]})",
       "n.json: /notifications/0/info/0/hour: expected a number from 0 to 23"},
      {R"({"notifications":[{"day":0,"info":[{"hour":1,"minute":60,"contents":[{"title":"t","body":"b"}]}]}]})",
       "n.json: /notifications/0/info/0/minute: expected a number from 0 to 59"},
      {R"({"notifications":[{"day":-1,"info":[{"hour":1,"minute":0,"contents":[{"title":"t","body":"b"}]}]}]})",
       "n.json: /notifications/0/day: expected a number from 0 to 365"},
      {R"({"notifications":[{"day":0,"info":[{"hour":1,"minute":0,"contents":[]}]}]})",
       "n.json: /notifications/0/info/0/contents: must be a list of at least one entry"},
      {R"({"notifications":[{"day":0,"info":[{"hour":1,"minute":0,"contents":[{"title":"t"}]}]}]})",
       "n.json: /notifications/0/info/0/contents/0/body: missing"},
      {R"({"notifications":[{"day":0,"dy":1,"info":[]}]})",
       "n.json: /notifications/0/dy: unknown key"},
      {R"({"notes":[]})", "n.json: /notifications: the schedule is an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(Data::NotificationData::FromJson(nlohmann::json::parse(c.json), "n.json", error));
    // rfind from position 0 gives 0 only if the error begins with the expected text, so a message
    // may carry more after it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace Controller
