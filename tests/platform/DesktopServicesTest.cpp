#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/core/EventLog.h"
#include "platform/core/FakeWallClock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/notifications/DesktopLocalNotifications.h"

namespace platform {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

struct EventFile {
  TempDirectory dir;
  std::uint64_t frame = 7;
  std::shared_ptr<EventLog> log =
      std::make_shared<EventLog>(dir.Path() / "events.jsonl", [this] { return frame; });
  std::vector<nlohmann::json> Lines() const { return ReadLines(dir.Path() / "events.jsonl"); }
};

TEST(DesktopAnalytics, EventsAreJsonLinesWithFrameNameAndOrderedParams) {
  EventFile file;
  auto queue = std::make_shared<MainThreadQueue>();
  DesktopAnalytics analytics(file.log, queue);
  std::vector<std::string> seen;
  analytics.onEventLogged.Add([&](const std::string& name) { seen.push_back(name); });

  analytics.LogEvent("LEVEL_PLAY_KAVELO_0001");
  file.frame = 9;
  analytics.LogEvent("ad_impression", {{"value", 0.0015}, {"ad_platform", std::string("x")}});
  file.log->Write({{"scene", "home_fix"}});
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("dropped");

  auto lines = file.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].dump(), R"({"frame":7,"name":"LEVEL_PLAY_KAVELO_0001","params":{}})");
  EXPECT_EQ(lines[1]["frame"], 9);
  EXPECT_EQ(lines[1]["params"]["value"], 0.0015);
  std::ifstream raw(file.dir.Path() / "events.jsonl");
  std::string first, second;
  std::getline(raw, first);
  std::getline(raw, second);
  EXPECT_LT(second.find("\"value\""), second.find("\"ad_platform\"")) << "parameters keep order";
  EXPECT_EQ(lines[2].dump(), R"({"frame":9,"scene":"home_fix"})");
  EXPECT_EQ(seen, (std::vector<std::string>{"LEVEL_PLAY_KAVELO_0001", "ad_impression"}));
}

TEST(EventLog, StartsTheFileAfreshInsteadOfAppendingToAnEarlierRun) {
  TempDirectory dir;
  const std::filesystem::path file = dir.Path() / "events.jsonl";
  std::ofstream(file) << R"({"frame":3,"scene":"from an earlier run"})" << '\n';
  EventLog log(file, [] { return 0; });
  log.Write({{"scene", "first"}});
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].dump(), R"({"frame":0,"scene":"first"})");
}

TEST(DesktopAnalytics, DependencyCheckAnswersInALaterDrain) {
  auto queue = std::make_shared<MainThreadQueue>();
  struct Case {
    const char* what;
    std::shared_ptr<EventLog> log;
    DependencyStatus expected;
  } cases[] = {
      {"no events file", std::make_shared<EventLog>(), DependencyStatus::Available},
      {"unwritable events file",
       std::make_shared<EventLog>("/nonexistent-dir/events.jsonl", [] { return 0; }),
       DependencyStatus::UnavailablePermission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesktopAnalytics analytics(c.log, queue);
    std::optional<DependencyStatus> status;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    queue->Drain();
    EXPECT_EQ(status, c.expected);
  }
}

struct NotificationFixture {
  EventFile events;
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>(
      std::chrono::system_clock::time_point(std::chrono::hours(1000)));
  std::unique_ptr<DesktopLocalNotifications> Open() {
    return std::make_unique<DesktopLocalNotifications>(events.dir.Path(), clock, events.log);
  }
  static LocalNotification Note(const char* title, std::chrono::seconds delay) {
    return {"channel_id", title, "body", delay, "icon_0", "icon_1", ""};
  }
};

TEST(DesktopLocalNotifications, PendingListSurvivesARestartAndCancelEmptiesIt) {
  NotificationFixture f;
  {
    auto notes = f.Open();
    notes->RegisterChannel({"channel_id", "Default Channel", "Generic notifications"});
    notes->Send(NotificationFixture::Note("a", std::chrono::seconds(60)));
    notes->Send(NotificationFixture::Note("b", std::chrono::hours(5)));
    notes->Send({"other_channel", "c", "", std::chrono::seconds(1), "", "", ""});
    EXPECT_EQ(notes->Pending().size(), 2u) << "an unregistered channel drops the notification";
  }
  f.clock->Advance(std::chrono::seconds(120));
  auto notes = f.Open();
  ASSERT_EQ(notes->Pending().size(), 1u) << "'a' came due while the game was closed";
  EXPECT_EQ(notes->Pending()[0].notification.title, "b");
  EXPECT_EQ(notes->Channels().size(), 1u);
  notes->CancelAllPending();
  EXPECT_TRUE(f.Open()->Pending().empty());

  auto lines = f.events.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0]["notification"], "scheduled");
  EXPECT_EQ(lines[0]["title"], "a");
  EXPECT_EQ(lines[0]["delaySeconds"], 60.0);
}

TEST(DesktopLocalNotifications, DueNotificationsAreDeliveredOnce) {
  NotificationFixture f;
  auto notes = f.Open();
  notes->RegisterChannel({"channel_id", "Default Channel", ""});
  notes->Send(NotificationFixture::Note("Test Notification", std::chrono::seconds(5)));
  f.clock->Advance(std::chrono::milliseconds(4999));
  notes->DeliverDue();
  EXPECT_EQ(notes->Pending().size(), 1u);
  f.clock->Advance(std::chrono::milliseconds(1));
  notes->DeliverDue();
  notes->DeliverDue();
  EXPECT_TRUE(notes->Pending().empty());
  int delivered = 0;
  for (auto& line : f.events.Lines()) delivered += line.value("notification", "") == "delivered";
  EXPECT_EQ(delivered, 1);
}

TEST(DesktopLocalNotifications, DamagedFileStartsEmpty) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{not json"},
      {"a channel name of another type", R"({"channels": [{"id": "c", "name": 7}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationFixture f;
    std::ofstream(f.events.dir.Path() / DesktopLocalNotifications::FILE_NAME) << c.text;
    auto notes = f.Open();
    EXPECT_TRUE(notes->Pending().empty());
    notes->RegisterChannel({"channel_id", "", ""});
    notes->Send(NotificationFixture::Note("x", std::chrono::seconds(60)));
    EXPECT_EQ(f.Open()->Pending().size(), 1u) << "the next save replaces the damaged file";
  }
}

TEST(DesktopLocalNotifications, ADirectoryInPlaceOfTheFileIsLeftAloneAndNamed) {
  NotificationFixture f;
  const std::filesystem::path file = f.events.dir.Path() / DesktopLocalNotifications::FILE_NAME;
  std::filesystem::create_directory(file);
  LogCapture log;
  auto notes = f.Open();
  notes->RegisterChannel({"channel_id", "", ""});
  notes->Send(NotificationFixture::Note("x", std::chrono::seconds(60)));
  EXPECT_EQ(notes->Pending().size(), 1u) << "this run still schedules";
  EXPECT_TRUE(std::filesystem::is_directory(file));
  ASSERT_EQ(log.Count(engine::Log::Level::Warning), 1u) << "one line, not one per save";
  EXPECT_EQ(log.Lines()[0].message, "notifications: " + file.string() +
                                        ": is a directory, not a file; notifications are kept "
                                        "for this run only");
}

}  // namespace
}  // namespace platform
