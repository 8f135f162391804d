/*
 * Plays scripted headless sessions and checks when app-open ads appear and how their revenue is
 * recorded. Run writes a settings and a script file, steps the session to its end and returns the
 * events file as parsed lines, from which the helpers pick impressions and scene frames. Runs
 * within a test share one data directory, so a second Run acts as a later launch, and deleting
 * that directory makes the next one a fresh install. The small step builders produce the script,
 * in which a frame count is relative to the previous step or to a named event.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "game/run/GameSession.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

using nlohmann::json;

// A distinctive value, so that a plain substring search finds it in any recorded or logged line.
constexpr const char* TOKEN = "abc123def456";

// Whole runs with app-open ads: a settings file that names an ad unit and the attribution
// token, scripted focus changes and taps, read back from the events file.
class AppOpenFlow : public QuietRunTest {
 protected:
  json Settings(const json& appOpenNetwork = json::object()) const {
    json settings = {{"ads", {{"AD_UNIT_APPOPEN", "ca-app-pub-1/2"}}},
                     {"attribution", {{"appToken", TOKEN}}},
                     {"adNetwork", {{"latency", 0.5}, {"revenue", 0.0015}}},
                     {"appOpenNetwork", appOpenNetwork}};
    return settings;
  }

  // One run on the test's data directory; returns the events file's lines.
  std::vector<json> Run(const json& settings, const std::vector<json>& steps, int frames) {
    // The number keeps each run's settings, script and events files apart, while the data
    // directory below stays the same and carries progress from one run to the next.
    const std::string n = std::to_string(++_runs);
    std::ofstream(_dir / ("settings" + n + ".json")) << settings.dump();
    std::ofstream(_dir / ("script" + n + ".json")) << json{{"steps", steps}}.dump();
    ProgramOptions options;
    options.headless = true;
    options.frames = frames;
    options.seed = 3;
    options.dataDir = (_dir / "data").string();
    options.settingsFile = (_dir / ("settings" + n + ".json")).string();
    options.scriptFile = (_dir / ("script" + n + ".json")).string();
    options.eventsFile = (_dir / ("events" + n + ".jsonl")).string();
    std::string error;
    auto session = GameSession::Create(options, error);
    EXPECT_TRUE(session) << error;
    // EXPECT does not end the function, so this return keeps a failed creation from being
    // dereferenced; the caller then sees no lines.
    if (!session) return {};
    while (!session->ShouldStop()) session->Frame(engine::Time::HEADLESS_DELTA_TIME);
    EXPECT_EQ(session->Finish(), 0) << "every scripted step was played";
    std::vector<json> lines;
    // Only the latest run's texts are kept, so a test that launches twice reads the second launch
    // here.
    _texts.clear();
    std::ifstream in(options.eventsFile);
    for (std::string line; std::getline(in, line);) {
      EXPECT_EQ(line.find(TOKEN), std::string::npos) << "the token is never recorded";
      lines.push_back(json::parse(line));
      _texts.push_back(line);
    }
    return lines;
  }

  // A first launch that sees the HUD, so that the next launch may show a launch ad.
  void SeeTheHud() { Run(Settings({{"fill", 0}}), {}, 900); }

  // Frames of the app-open ads shown (their revenue events) of one platform.
  static std::vector<int> Impressions(const std::vector<json>& lines, const char* platform) {
    std::vector<int> frames;
    for (const json& line : lines) {
      if (line.value("name", "") == "ad_impression" &&
          line["params"].value("ad_platform", "") == platform) {
        frames.push_back(line["frame"].get<int>());
      }
    }
    return frames;
  }
  // Gives the first frame recorded with this scene, or -1 if it never came; a test that needs the
  // scene must therefore check for 0 or more.
  static int FrameOf(const std::vector<json>& lines, const std::string& scene) {
    for (const json& line : lines) {
      if (line.value("scene", "") == scene) return line["frame"].get<int>();
    }
    return -1;
  }

  // The count starts at the first event matching `after`, not at the previous step, so the script
  // need not know how long loading takes.
  static json Tap(const char* button, const char* after, int frame) {
    return {{"tap", button}, {"after", after}, {"frame", frame}};
  }
  // A tap `frame` frames after the previous step.
  static json TapLater(const char* button, int frame) {
    return {{"tap", button}, {"frame", frame}};
  }
  static json App(const char* state, int frame) { return {{"app", state}, {"frame", frame}}; }
  // Leaves the app for a second and comes back, `frame` frames after the previous step.
  static std::vector<json> ReturnAfter(int frame) {
    // The 60 frames are one second in the background, so the app is in front again `frame` + 60
    // frames after the previous step.
    return {App("background", frame), App("foreground", 60)};
  }
  // The same once the first level is on screen.
  static std::vector<json> ReturnInTheLevel() {
    std::vector<json> steps = ReturnAfter(60);
    // Only the leaving step is tied to the level's start; the return still counts from the
    // leaving.
    steps.front()["after"] = "LEVEL_PLAY";
    return steps;
  }
  static void Append(std::vector<json>& steps, const std::vector<json>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
  }

  int _runs = 0;
  // The last run's lines as written, members in their order.
  std::vector<std::string> _texts;
};

TEST_F(AppOpenFlow, ASecondLaunchShowsTheLaunchAdAndItsDismissalLeavesTheGateOpen) {
  // This launch has no fill, so it shows no ad itself and only leaves the stored state that makes
  // the next launch eligible.
  SeeTheHud();
  std::vector<json> steps = {Tap("AppOpenAdCloseButton", "ad_impression", 60)};
  Append(steps, ReturnAfter(60));
  std::vector<json> lines = Run(Settings(), steps, 900);
  std::vector<int> shown = Impressions(lines, "AdMob");
  ASSERT_EQ(shown.size(), 2u) << "the launch ad, then a resume ad at once";
  EXPECT_LT(shown[0], FrameOf(lines, "home_fix")) << "shown while the bar runs";
  // The least gap is 60 frames from the impression to the close tap, 60 more to leaving and 60 in
  // the background, 180 in all. A cooldown started by the launch ad would push the second ad far
  // beyond that or suppress it.
  EXPECT_GE(shown[1] - shown[0], 60 + 60 + 60);
}

TEST_F(AppOpenFlow, AFreshInstallShowsNoLaunchAd) {
  std::vector<json> lines = Run(Settings(), {}, 600);
  EXPECT_TRUE(Impressions(lines, "AdMob").empty());
  // Reaching the game scene shows that the run got past the point where a launch ad would have
  // appeared.
  EXPECT_GE(FrameOf(lines, "game_fix"), 0);
}

// Timer_Resume is 10 (no remote settings): after a resume ad's dismissal, or a rewarded video's
// close, the gate stays closed for 9 s.
TEST_F(AppOpenFlow, AResumeAdAndARewardedVideoCloseEachRestartTheCooldown) {
  struct Case {
    const char* what;
    bool rewardedVideoAfter5s;
    int returnAfterFrames;  // from the dismissal (or the video's close)
    int resumeAds;
  } cases[] = {
      {"a return 8 s after the dismissal shows nothing", false, 8 * 60, 1},
      {"a return 10 s after the dismissal shows the next ad", false, 10 * 60, 2},
      {"a video closed 5 s in: 8 s after its close nothing", true, 8 * 60, 1},
      {"a video closed 5 s in: 10 s after its close the next ad", true, 10 * 60, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must be a fresh install: it shows no launch ad, so the first AdMob impression is
    // the resume ad, and it opens the level that the first step waits for.
    std::filesystem::remove_all(_dir / "data");
    std::vector<json> steps = ReturnInTheLevel();
    steps.push_back(Tap("AppOpenAdCloseButton", "ad_impression", 60));
    // ReturnAfter adds its own 60 frames in the background, which are taken off here so that the
    // return itself falls on the stated time: for 8 s, 480 - 60 = 420 frames to leaving, then 60
    // to coming back.
    int wait = c.returnAfterFrames - 60;
    if (c.rewardedVideoAfter5s) {
      // The tap on nextButton, 5 s after the dismissal, brings up the rewarded video, and the tap
      // after it closes that video. The return is then at least 5 + 8 = 13 s after the resume ad's
      // dismissal, well past 9 s, so a missing ad can only come from the video's close having
      // restarted the wait.
      steps.push_back(TapLater("nextButton", 5 * 60));
      steps.push_back(Tap("AdCloseButton", "ad_impression", 30));
    }
    Append(steps, ReturnAfter(wait));
    std::vector<json> lines = Run(Settings(), steps, 2700);
    EXPECT_EQ(Impressions(lines, "AdMob").size(), static_cast<std::size_t>(c.resumeAds));
    EXPECT_EQ(Impressions(lines, "ironSource").size(), c.rewardedVideoAfter5s ? 1u : 0u);
  }
}

TEST_F(AppOpenFlow, ResumeAdsSwitchedOffRemotelyLeaveTheLaunchAd) {
  SeeTheHud();
  std::ofstream(_dir / "remote.json") << R"({"AdSetting_ResumeGame": "0"})";
  json settings = Settings();
  settings["remoteConfig"] = {{"source", (_dir / "remote.json").string()}};
  std::vector<json> steps = {Tap("AppOpenAdCloseButton", "ad_impression", 60)};
  Append(steps, ReturnAfter(120));
  // Twelve seconds is longer than the 9 s the gate stays closed, so the cooldown cannot be what
  // keeps this second return without an ad.
  Append(steps, ReturnAfter(60 * 12));
  EXPECT_EQ(Impressions(Run(settings, steps, 1800), "AdMob").size(), 1u) << "the launch ad only";
}

TEST_F(AppOpenFlow, ALoadErrorMeansNoAppOpenAdForTheRun) {
  struct Case {
    const char* what;
    json settings;
  } cases[] = {
      {"no fill", Settings({{"fill", 0}})},
      {"the placeholder ad unit",
       [this] {
         json s = Settings();
         // Without the key, the program falls back on its own default ad unit.
         s["ads"].erase("AD_UNIT_APPOPEN");
         return s;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(_dir / "data");
    // Makes the next launch eligible for a launch ad, so that the run below tests the launch and
    // both returns; on a fresh install the launch would show none anyway.
    SeeTheHud();
    std::vector<json> steps = ReturnAfter(120);
    Append(steps, ReturnAfter(60 * 12));
    EXPECT_TRUE(Impressions(Run(c.settings, steps, 1500), "AdMob").empty());
  }
}

// The paid app-open ad of 1234567 micros in EUR, and a rewarded video's impression of 0.0015.
TEST_F(AppOpenFlow, EveryPaidImpressionIsRecordedForAttributionThenAnalytics) {
  std::vector<json> steps = ReturnInTheLevel();
  steps.push_back(Tap("AppOpenAdCloseButton", "ad_impression", 30));
  steps.push_back(TapLater("nextButton", 60));
  steps.push_back(Tap("AdCloseButton", "ad_impression", 30));
  Run(Settings({{"paidMicros", 1234567}, {"currency", "EUR"}}), steps, 1200);
  std::vector<std::string> revenue;
  // The raw texts are compared because parsing into json sorts the members by name, which would
  // hide a change in their written order.
  for (const std::string& text : _texts) {
    if (text.find(R"("attribution":)") != std::string::npos ||
        text.find(R"("name":"ad_impression")") != std::string::npos) {
      revenue.push_back(text);
    }
  }
  // Cuts everything up to the first comma, which is the frame member, so the expected texts do not
  // depend on timing.
  auto frameless = [](const std::string& text) { return text.substr(text.find(',') + 1); };
  // Two ads with two lines each, attribution before analytics. ASSERT stops the test here, since
  // the indexing below needs all four.
  ASSERT_EQ(revenue.size(), 4u);
  // 1234567 micros are 1.234567 units. The longer number is that value held as a float and written
  // as a double, while the analytics line below has it in double precision.
  EXPECT_EQ(frameless(revenue[0]),
            R"("attribution":{"source":"admob_sdk","revenue":1.2345670461654663,)"
            R"("currency":"EUR"}})");
  EXPECT_EQ(frameless(revenue[1]),
            R"("name":"ad_impression","params":{"ad_platform":"AdMob","ad_source":"AdMob",)"
            R"("value":1.234567,"currency":"USD"}})");
  EXPECT_EQ(frameless(revenue[2]),
            R"("attribution":{"source":"ironsource_sdk","revenue":0.0015,"currency":"USD",)"
            R"("adRevenueNetwork":"simulated","adRevenueUnit":"rewarded_video",)"
            R"("adRevenuePlacement":"DefaultRewardedVideo"}})");
  EXPECT_EQ(frameless(revenue[3]),
            R"("name":"ad_impression","params":{"ad_platform":"ironSource",)"
            R"("ad_source":"simulated","ad_unit_name":"rewarded_video",)"
            R"("ad_format":"Simulated Rewarded","currency":"USD","value":0.0015}})");
}

TEST_F(AppOpenFlow, TheAttributionTokenIsNeverLogged) {
  std::vector<std::string> logged;
  engine::Log::SetEnabled(true);
  engine::Log::SetSink([&](engine::Log::Level, const std::string& m) { logged.push_back(m); });
  std::vector<json> steps = ReturnInTheLevel();
  steps.push_back(Tap("AppOpenAdCloseButton", "ad_impression", 30));
  Run(Settings(), steps, 900);
  // The sink holds a reference to `logged`, so it must be replaced before that local goes out of
  // scope.
  engine::Log::SetStandardError();
  engine::Log::SetEnabled(false);
  bool sawAttribution = false;
  for (const std::string& line : logged) {
    EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
    sawAttribution = sawAttribution || line.find("attribution: ") == 0;
  }
  // Without this the search above would also pass on an empty log, or on one where attribution
  // never wrote a line.
  EXPECT_TRUE(sawAttribution) << "the attribution service did talk";
}

}  // namespace
}  // namespace Run
