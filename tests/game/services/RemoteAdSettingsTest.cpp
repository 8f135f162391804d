/*
 * Checks how ad settings move from a remote configuration service into the AdsManager. Creating
 * the manager registers defaults and starts one fetch, which the fake leaves open until a test
 * completes it. On success the values are activated and copied into the manager's fields one after
 * another, so a value that can't be parsed leaves the later fields as they were. The table
 * compares the three fields after each outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/AdsManager.h"
#include "platform/core/Platform.h"
#include "platform/remote_config/FakeRemoteConfig.h"

namespace {

const std::vector<int> BUILT_IN_LEVELS{4, 10, 26, 56, 100, 186};

// The fake must be in place before the manager is added, because the manager uses it during its
// creation. A test can still change the server's values afterwards, since the fetch has only been
// started.
struct Launch {
  engine::Engine engine;
  std::shared_ptr<platform::FakeRemoteConfig> remote =
      std::make_shared<platform::FakeRemoteConfig>();
  AdsManager* ads = nullptr;

  Launch() {
    platform::Platform::Install(engine).SetRemoteConfig(remote);
    ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  }
};

TEST(RemoteAdSettings, BuiltInValuesDefaultsAndTheOneFetch) {
  Launch launch;
  EXPECT_EQ(AdsManager::Instance(), launch.ads);
  EXPECT_EQ(launch.ads->SettingShowRate, BUILT_IN_LEVELS) << "from creation on";
  // Defaults come before the fetch, and both are made with no frame run.
  EXPECT_EQ(launch.remote->calls, (std::vector<std::string>{"defaults", "fetch 0"}));
  const auto& defaults = launch.remote->Defaults();
  EXPECT_EQ(defaults.at("AdSetting_ResumeGame"), platform::RemoteValue(std::int64_t{1}));
  // This default differs from the manager's own starting value of 10. A failed fetch therefore
  // leaves the timer at 10, while a successful one without a server value sets it to 15.
  EXPECT_EQ(defaults.at("Time_ResumeGame"), platform::RemoteValue(std::int64_t{15}));
  // With no default, a list missing at the server leaves the built-in levels in place.
  EXPECT_FALSE(defaults.contains("level_show_rate"));

  engine::Object* second = launch.engine.CreateObject("AdsManager (copy)");
  second->AddComponent<AdsManager>();
  launch.engine.RunFrames(1);
  EXPECT_EQ(AdsManager::Instance(), launch.ads);
  EXPECT_EQ(launch.engine.FindObject("AdsManager (copy)"), nullptr) << "a copy removes itself";
  EXPECT_EQ(launch.remote->calls.size(), 2u) << "and makes no second fetch";
}

// The fields are updated in the order resume, timer, levels. With resume "3", timer "1.5" and
// levels "9", resume becomes 3, the timer fails to parse and stays 10, and the levels are never
// reached. A bad list comes last, so the timer of 20 beside "5,,7" is kept. Numbers may carry
// signs and outer spaces, but 2147483648 is one above the 32-bit maximum and is refused.
TEST(RemoteAdSettings, OutcomesOfTheFetch) {
  struct Case {
    const char* what;
    bool fetched;
    std::map<std::string, std::string> server;
    int resume;
    int timer;
    std::vector<int> levels;
  } cases[] = {
      {"no network", false, {{"AdSetting_ResumeGame", "0"}}, 1, 10, BUILT_IN_LEVELS},
      {"server silent", true, {{"level_show_rate", "4,10"}}, 1, 15, {4, 10}},
      {"spaces around pieces", true, {{"level_show_rate", " 5, 12 ,30"}}, 1, 15, {5, 12, 30}},
      {"no sorting, duplicates kept", true, {{"level_show_rate", "30,5,5"}}, 1, 15, {30, 5, 5}},
      {"an empty piece keeps the list",
       true,
       {{"level_show_rate", "5,,7"}, {"Time_ResumeGame", "20"}},
       1,
       20,
       BUILT_IN_LEVELS},
      {"no list at the server keeps the list", true, {}, 1, 15, BUILT_IN_LEVELS},
      {"resume ads off",
       true,
       {{"AdSetting_ResumeGame", "0"}, {"level_show_rate", "3"}},
       0,
       15,
       {3}},
      {"signs and spaces",
       true,
       {{"AdSetting_ResumeGame", " +2 "}, {"Time_ResumeGame", "-4"}, {"level_show_rate", "-1"}},
       2,
       -4,
       {-1}},
      {"a bad timer stops the update there",
       true,
       {{"AdSetting_ResumeGame", "3"}, {"Time_ResumeGame", "1.5"}, {"level_show_rate", "9"}},
       3,
       10,
       BUILT_IN_LEVELS},
      {"a bad resume value stops it first",
       true,
       {{"AdSetting_ResumeGame", "abc"}, {"Time_ResumeGame", "20"}, {"level_show_rate", "9"}},
       1,
       10,
       BUILT_IN_LEVELS},
      {"out of 32-bit range",
       true,
       {{"AdSetting_ResumeGame", "2147483648"}},
       1,
       10,
       BUILT_IN_LEVELS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch;
    launch.remote->serverValues = c.server;
    ASSERT_TRUE(launch.remote->CompleteFetch(c.fetched));
    EXPECT_EQ(launch.ads->AdSetting_Resume, c.resume);
    EXPECT_EQ(launch.ads->Timer_Resume, c.timer);
    EXPECT_EQ(launch.ads->SettingShowRate, c.levels);
    // After a failed fetch the last recorded call is still the fetch itself. A successful one is
    // activated even when its values turn out to be unusable.
    bool activated = launch.remote->calls.back() == "activate";
    EXPECT_EQ(activated, c.fetched);
  }
}

}  // namespace
