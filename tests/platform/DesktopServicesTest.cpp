/*
 * Checks the desktop analytics, event log and local notifications against real files in a
 * temporary directory, with the frame number and the wall clock under the test's control.
 * EventFile provides a log and reads it back as parsed lines. NotificationFixture adds the clock
 * and opens the notification service on the same directory, so opening it again stands for a
 * restart. The notification tests follow the saved list through restarts, batches, damaged
 * content, refused writes and paths that are not plain files, and count warnings through
 * LogCapture.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"
#include "engine/util/TextFile.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/core/EventLog.h"
#include "platform/core/FakeWallClock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/notifications/DesktopLocalNotifications.h"

namespace platform {
namespace {

// Each line must be a complete JSON value, since parse throws on a broken or blank one and so
// fails the test. A file that cannot be opened yields an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

struct EventFile {
  // Declared before the log because the log's path is built from it; being destroyed in reverse
  // order, the directory also outlasts this struct's hold on the log.
  TempDirectory dir;
  std::uint64_t frame = 7;
  // The lambda reads frame at the time of the call, so a test can change it between events. It
  // captures this, so a copied or moved EventFile would leave the log reading the old object's
  // frame.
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
  // A direct write carries just the frame and the given fields, without the name and params that
  // LogEvent adds.
  file.log->Write({{"scene", "home_fix"}});
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("dropped");

  auto lines = file.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].dump(), R"({"frame":7,"name":"LEVEL_PLAY_KAVELO_0001","params":{}})");
  EXPECT_EQ(lines[1]["frame"], 9);
  EXPECT_EQ(lines[1]["params"]["value"], 0.0015);
  // Parsing into nlohmann::json sorts object keys, which would put ad_platform before value
  // whatever the file says. The order is therefore checked on the raw text.
  std::ifstream raw(file.dir.Path() / "events.jsonl");
  std::string first, second;
  std::getline(raw, first);
  std::getline(raw, second);
  EXPECT_LT(second.find("\"value\""), second.find("\"ad_platform\"")) << "parameters keep order";
  EXPECT_EQ(lines[2].dump(), R"({"frame":9,"scene":"home_fix"})");
  // The event logged after collection was switched off must not reach the listeners either.
  EXPECT_EQ(seen, (std::vector<std::string>{"LEVEL_PLAY_KAVELO_0001", "ad_impression"}));
}

TEST(EventLog, StartsTheFileAfreshInsteadOfAppendingToAnEarlierRun) {
  TempDirectory dir;
  const std::filesystem::path file = dir.Path() / "events.jsonl";
  // The temporary stream closes at the end of this statement, so the old line is on disk before
  // the log opens the file.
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
    // An empty status proves that the callback did not run inside the call. The callback refers to
    // this iteration's local and the queue is shared by both cases, so it must be drained before
    // the iteration ends.
    EXPECT_FALSE(status);
    queue->Drain();
    EXPECT_EQ(status, c.expected);
  }
}

// Makes the disk refuse writes past `bytes` for as long as it lives: the kernel's file size
// limit fails the write with EFBIG (its signal ignored), as a full disk fails it with ENOSPC.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    // The default action of SIGXFSZ ends the process, so it is ignored before the limit drops.
    // With the signal ignored, the write returns an error instead.
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = _saved;
    // Lowers just the soft limit: an unprivileged process may raise that again up to the hard
    // limit, but could not restore a lowered hard limit. The limit holds for the whole process, so
    // keep the object's scope short.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit goes back first; restoring the handler earlier would leave a moment in which a
    // large write could kill the process.
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _handler);
  }
  // A copy would restore the limit and the handler a second time, possibly in the middle of
  // another guard's life.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _saved{};
  void (*_handler)(int) = nullptr;
};

struct NotificationFixture {
  EventFile events;
  // Starts at a fixed time, 1000 hours after the epoch, so that due times depend on Advance and
  // not on the machine's clock.
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>(
      std::chrono::system_clock::time_point(std::chrono::hours(1000)));
  // Each call builds a new service over the same directory, clock and log, so it knows just what
  // earlier ones saved. An earlier one may still be alive.
  std::unique_ptr<DesktopLocalNotifications> Open() {
    return std::make_unique<DesktopLocalNotifications>(events.dir.Path(), clock, events.log);
  }
  // Uses the channel "channel_id", which a test must register first, or Send drops the
  // notification.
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
  // 120 s is past the 60 s of 'a' but far short of the 5 h of 'b'.
  f.clock->Advance(std::chrono::seconds(120));
  auto notes = f.Open();
  ASSERT_EQ(notes->Pending().size(), 1u) << "'a' came due while the game was closed";
  EXPECT_EQ(notes->Pending()[0].notification.title, "b");
  // Nothing registered the channel on this instance, so it can only have come from the file.
  EXPECT_EQ(notes->Channels().size(), 1u);
  notes->CancelAllPending();
  // A fresh instance proves that the cancellation was saved and not merely applied in memory.
  EXPECT_TRUE(f.Open()->Pending().empty());

  auto lines = f.events.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0]["notification"], "scheduled");
  EXPECT_EQ(lines[0]["title"], "a");
  EXPECT_EQ(lines[0]["delaySeconds"], 60.0);
}

// A batch (the whole schedule at start) writes the file once, when the outermost batch ends.
TEST(DesktopLocalNotifications, ABatchWritesTheListOnceAtItsEnd) {
  NotificationFixture f;
  const std::filesystem::path file = f.events.dir.Path() / DesktopLocalNotifications::FILE_NAME;
  auto notes = f.Open();
  notes->Batch([&] {
    notes->RegisterChannel({"channel_id", "Default Channel", ""});
    notes->Send(NotificationFixture::Note("a", std::chrono::seconds(60)));
    notes->Batch([&] { notes->Send(NotificationFixture::Note("b", std::chrono::hours(5))); });
    // The inner batch has already returned at this point while the outer one is still open.
    EXPECT_FALSE(std::filesystem::exists(file)) << "an inner batch's end writes nothing";
  });
  // The first instance is still alive, so the list must have been written by the end of the outer
  // batch and not by a destructor.
  auto reopened = f.Open();
  ASSERT_EQ(reopened->Pending().size(), 2u);
  EXPECT_EQ(reopened->Pending()[1].notification.title, "b");
  EXPECT_EQ(reopened->Channels().size(), 1u);
}

TEST(DesktopLocalNotifications, DueNotificationsAreDeliveredOnce) {
  NotificationFixture f;
  auto notes = f.Open();
  notes->RegisterChannel({"channel_id", "Default Channel", ""});
  notes->Send(NotificationFixture::Note("Test Notification", std::chrono::seconds(5)));
  // At 4999 ms of a 5000 ms delay it is still pending. One more millisecond reaches the due time
  // exactly, which already counts as due.
  f.clock->Advance(std::chrono::milliseconds(4999));
  notes->DeliverDue();
  EXPECT_EQ(notes->Pending().size(), 1u);
  f.clock->Advance(std::chrono::milliseconds(1));
  notes->DeliverDue();
  notes->DeliverDue();
  EXPECT_TRUE(notes->Pending().empty());
  int delivered = 0;
  // Lines without a "notification" field read as an empty string, and each comparison adds 0 or 1.
  for (auto& line : f.events.Lines()) delivered += line.value("notification", "") == "delivered";
  EXPECT_EQ(delivered, 1);
}

TEST(DesktopLocalNotifications, DamagedFileStartsEmpty) {
  // Some texts fail in the parser, while others are well-formed JSON with fields of the wrong
  // type, so surviving a syntax error is not enough. 1e400 is beyond the largest double, about
  // 1.8e308.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{not json"},
      {"a channel name of another type", R"({"channels": [{"id": "c", "name": 7}]})"},
      {"a channel id of another type", R"({"channels": [{"id": ["c"]}]})"},
      {"a time too large for any number", R"({"pending": [{"fireAtMs": 1e400}]})"},
      {"nested thousands deep", R"({"channels": )" + std::string(5000, '[')},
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

// Times at the ends of a 64-bit number of milliseconds lie beyond what the clock can count; they
// read as the farthest times it can, never as an overflow.
TEST(DesktopLocalNotifications, TimesBeyondTheClockAreTakenAsItsFarthest) {
  // The latest time never comes due, so its entry stays pending. The earliest lies far before the
  // fake clock's start, so its entry is gone once the service has opened.
  struct Case {
    const char* what;
    std::int64_t fireAtMs;
    std::size_t pending;
  } cases[] = {
      {"the latest time", std::numeric_limits<std::int64_t>::max(), 1},
      {"the earliest time", std::numeric_limits<std::int64_t>::min(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationFixture f;
    nlohmann::json entry = {{"channel", "channel_id"}, {"title", "t"},    {"body", "b"},
                            {"smallIcon", ""},         {"largeIcon", ""}, {"customData", ""},
                            {"fireAtMs", c.fireAtMs}};
    // The triple braces nest a key-value pair in an object in an array, giving
    // [{"id":"channel_id"}]. With one pair fewer, channels would be an object instead of a list.
    nlohmann::json file = {{"channels", {{{"id", "channel_id"}}}}, {"pending", {entry}}};
    std::ofstream(f.events.dir.Path() / DesktopLocalNotifications::FILE_NAME) << file.dump();
    EXPECT_EQ(f.Open()->Pending().size(), c.pending);
  }
}

// A write the disk refuses (here: a file size limit, as a full disk refuses it) leaves the list
// that was saved before, instead of an empty or half-written file.
TEST(DesktopLocalNotifications, AFullDiskKeepsThePreviousList) {
  NotificationFixture f;
  auto notes = f.Open();
  notes->RegisterChannel({"channel_id", "", ""});
  notes->Send(NotificationFixture::Note("kept", std::chrono::hours(1)));
  const std::filesystem::path file = f.events.dir.Path() / DesktopLocalNotifications::FILE_NAME;
  std::string error;
  const std::optional<std::string> before = engine::TextFile::Read(file, error);
  // If both reads failed, two empty optionals would compare equal below, so the first read must be
  // known to have worked.
  ASSERT_TRUE(before) << error;

  LogCapture log;
  {
    // 16 bytes are too few for a list with a notification, so the write breaks off partway. The
    // block restores the limit before the checks run.
    FileSizeLimit full(16);
    notes->Send(NotificationFixture::Note("lost", std::chrono::hours(2)));
  }
  EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1u);
  EXPECT_EQ(engine::TextFile::Read(file, error), before);
  auto reopened = f.Open();
  ASSERT_EQ(reopened->Pending().size(), 1u);
  EXPECT_EQ(reopened->Pending()[0].notification.title, "kept");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(f.events.dir.Path())) {
    // The prefix matches the list file and temporary copies named after it, so a count of one
    // means that just the file itself remains.
    files += entry.path().filename().string().starts_with(DesktopLocalNotifications::FILE_NAME);
  }
  EXPECT_EQ(files, 1u) << "no neighbour is left behind";
}

// A run killed while it replaced the list leaves neighbours; the next start removes them, and
// only them.
TEST(DesktopLocalNotifications, TheNextStartRemovesTheCopiesAKilledRunLeft) {
  NotificationFixture f;
  const std::filesystem::path dir = f.events.dir.Path();
  const std::string name = DesktopLocalNotifications::FILE_NAME;
  // A leftover is the list's file name, then ".tmp-" and exactly six letters or digits.
  const std::vector<std::string> leftovers = {name + ".tmp-a1B2c3", name + ".tmp-ZZZZZZ"};
  // Each name misses that pattern in one way: five characters, seven characters, a dot among the
  // six, another base name, another suffix.
  const std::vector<std::string> others = {name + ".tmp-short", name + ".tmp-a1B2c3d",
                                           name + ".tmp-a1.2c3", "other.json.tmp-a1B2c3",
                                           name + ".bak"};
  for (const auto& file : leftovers) std::ofstream(dir / file) << "{\"Items\": [";
  for (const auto& file : others) std::ofstream(dir / file) << "kept";
  // The name fits the pattern, so being a directory is the sole reason it must survive.
  std::filesystem::create_directory(dir / (name + ".tmp-D1RD1R"));
  auto notes = f.Open();
  for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / file)) << file;
  for (const auto& file : others) EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
  EXPECT_TRUE(std::filesystem::is_directory(dir / (name + ".tmp-D1RD1R")));
}

TEST(DesktopLocalNotifications, ALoopOfSymbolicLinksInPlaceOfTheFileIsLeftAloneAndNamed) {
  NotificationFixture f;
  const std::filesystem::path file = f.events.dir.Path() / DesktopLocalNotifications::FILE_NAME;
  // The relative target is the link's own name, so following it leads back to itself and opening
  // it fails with a loop error.
  std::filesystem::create_symlink(DesktopLocalNotifications::FILE_NAME, file);
  LogCapture log;
  auto notes = f.Open();
  notes->RegisterChannel({"channel_id", "", ""});
  notes->Send(NotificationFixture::Note("x", std::chrono::seconds(60)));
  // is_symlink looks at the link itself without following it, so this shows that no save replaced
  // it with a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  // Opening, registering and sending together must produce a single warning.
  ASSERT_EQ(log.Count(engine::Log::Level::Warning), 1u);
  EXPECT_EQ(log.Lines()[0].message, "notifications: " + file.string() +
                                        ": cannot be opened (Too many levels of symbolic links); "
                                        "notifications are kept for this run only");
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
  // The directory is empty, so a plain remove would have succeeded; it must still be there after
  // the attempted saves.
  EXPECT_TRUE(std::filesystem::is_directory(file));
  ASSERT_EQ(log.Count(engine::Log::Level::Warning), 1u) << "one line, not one per save";
  EXPECT_EQ(log.Lines()[0].message, "notifications: " + file.string() +
                                        ": is a directory, not a file; notifications are kept "
                                        "for this run only");
}

}  // namespace
}  // namespace platform
