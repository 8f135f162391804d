/*
 * Checks the desktop attribution service through the three things it produces: lines in an events
 * file, messages to a log callback and reports to the session and attribution callbacks. The
 * Attribution fixture owns the file, the event log and the main-thread queue. Reports wait in that
 * queue until Drain, while ad revenue is written to the file once the service has started.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/attribution/DesktopAttribution.h"

namespace platform {
namespace {

constexpr const char* TOKEN = "abc123def456";

// The desktop attribution writing to an events file, with the messages it gave its log callback.
struct Attribution {
  // The process id keeps test processes running side by side from sharing a file; the destructor
  // removes it, so tests in one process do not see each other's lines.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("kavelo-attribution-" + std::to_string(::getpid()) + ".jsonl");
  std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
  std::shared_ptr<EventLog> log;
  std::unique_ptr<DesktopAttribution> service;
  std::vector<std::string> messages;
  std::vector<std::string> reports;

  Attribution() {
    log = std::make_shared<EventLog>(file, [] { return 7; });
    service = std::make_unique<DesktopAttribution>(log, mainThread);
  }
  ~Attribution() { std::filesystem::remove(file); }

  // The callbacks capture this, so the config must not be used after the fixture is gone.
  AttributionConfig Config(const std::string& token) {
    AttributionConfig config;
    config.appToken = token;
    config.environment = AttributionEnvironment::Production;
    config.logLevel = AttributionLogLevel::Verbose;
    config.logDelegate = [this](const std::string& m) { messages.push_back(m); };
    config.sessionSuccess = [this](const AttributionData&) { reports.push_back("session"); };
    config.attributionChanged = [this](const AttributionData& d) {
      reports.push_back("attribution " + d.at("trackerName"));
    };
    return config;
  }
  std::string Lines() const {
    std::ifstream in(file);
    // A missing file reads as an empty string, just like an empty one.
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST(DesktopAttribution, TracksAdRevenueAsEventLinesOnceStarted) {
  Attribution a;
  a.service->Start(a.Config(TOKEN));
  EXPECT_TRUE(a.service->IsStarted());
  EXPECT_TRUE(a.reports.empty()) << "never inside the call";
  a.mainThread->Drain();
  EXPECT_EQ(a.reports, (std::vector<std::string>{"session", "attribution Organic"}));

  // The three empty fields are left out of the line instead of being written as null, and the
  // revenue keeps all its digits.
  a.service->TrackAdRevenue({"admob_sdk", 1.2345670461654663, "EUR", {}, {}, {}});
  a.service->TrackAdRevenue(
      {"ironsource_sdk", 0.0015, "USD", "simulated", "rewarded_video", "DefaultRewardedVideo"});
  EXPECT_EQ(a.Lines(),
            "{\"frame\":7,\"attribution\":{\"source\":\"admob_sdk\",\"revenue\":1.2345670461654663,"
            "\"currency\":\"EUR\"}}\n"
            "{\"frame\":7,\"attribution\":{\"source\":\"ironsource_sdk\",\"revenue\":0.0015,"
            "\"currency\":\"USD\",\"adRevenueNetwork\":\"simulated\",\"adRevenueUnit\":"
            "\"rewarded_video\",\"adRevenuePlacement\":\"DefaultRewardedVideo\"}}\n");
  // Even at the verbose level the app token must not appear in a message. The check after the loop
  // makes sure there were messages to search.
  for (const std::string& message : a.messages) {
    EXPECT_EQ(message.find(TOKEN), std::string::npos) << message;
  }
  EXPECT_FALSE(a.messages.empty()) << "verbose: the SDK talks";
}

TEST(DesktopAttribution, WithoutATokenItDoesNotStartAndTracksNothing) {
  // The switch is global, so it is turned back on at the end. Only EXPECT checks stand in between,
  // because a failing ASSERT would leave the test before that.
  engine::Log::SetEnabled(false);
  Attribution a;
  a.service->Start(a.Config(""));
  a.mainThread->Drain();
  a.service->TrackAdRevenue({"admob_sdk", 1, "USD", {}, {}, {}});
  EXPECT_FALSE(a.service->IsStarted());
  EXPECT_TRUE(a.reports.empty());
  EXPECT_EQ(a.Lines(), "");
  engine::Log::SetEnabled(true);
}

TEST(DesktopAttribution, StartsOncePerRun) {
  Attribution a;
  a.service->Start(a.Config(TOKEN));
  // Called before the drain, so a second set of reports would still be waiting in the queue and
  // show up in the count.
  a.service->Start(a.Config(TOKEN));
  a.mainThread->Drain();
  EXPECT_EQ(a.reports.size(), 2u) << "one session, one attribution";
}

}  // namespace
}  // namespace platform
