/*
 * Checks how analytics events are named and how the wrapper behaves around its service. The naming
 * table calls the static name builder directly, while the other tests create a Session, which
 * installs a fake service and then adds the component. Events are logged through static calls that
 * read the mode from the level manager and the install state from the stored game data, so those
 * are set before logging. The dependency check stays open until a test completes it by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/services/HandleAnalytics.h"
#include "platform/analytics/FakeAnalytics.h"
#include "platform/core/Platform.h"

namespace PluginManager {
namespace {

using Controller::ModeType;

// A name is the event, the mode in capitals, the version for a new install, and the child, joined
// by underscores. Level 12 is padded to 0012, so a new install at version 123 gives
// LEVEL_WIN_KAVELO_123_0012. Padding is a minimum width: 12345 stays whole. An empty child leaves
// no trailing underscore.
TEST(HandleAnalytics, EventNames) {
  struct Case {
    const char* event;
    ModeType mode;
    bool newInstall;
    const char* version;
    std::string child;
    const char* expected;
  } cases[] = {
      {"LEVEL_WIN", ModeType::Kavelo, false, "123", HandleAnalytics::LevelNumber(12),
       "LEVEL_WIN_KAVELO_0012"},
      {"LEVEL_WIN", ModeType::Kavelo, true, "123", HandleAnalytics::LevelNumber(12),
       "LEVEL_WIN_KAVELO_123_0012"},
      {"LEVEL_FAIL", ModeType::Labyro, false, "123", HandleAnalytics::LevelNumber(3),
       "LEVEL_FAIL_LABYRO_0003"},
      {"LEVEL_REPLAY", ModeType::Kavelo, false, "1",
       "FAIL_LEVEL_" + HandleAnalytics::LevelNumber(7), "LEVEL_REPLAY_KAVELO_FAIL_LEVEL_0007"},
      {"VIDEO_REWARD", ModeType::Kavelo, false, "1", "UNLOCK_SKIN_4",
       "VIDEO_REWARD_KAVELO_UNLOCK_SKIN_4"},
      {"LEVEL_PLAY", ModeType::Labyro, false, "1", "", "LEVEL_PLAY_LABYRO"},
      {"LEVEL_PLAY", ModeType::Labyro, true, "100", "", "LEVEL_PLAY_LABYRO_100"},
      {"LEVEL_PLAY", ModeType::Kavelo, false, "1", HandleAnalytics::LevelNumber(12345),
       "LEVEL_PLAY_KAVELO_12345"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HandleAnalytics::EventName(c.event, c.mode, c.newInstall, c.version, c.child),
              c.expected);
  }
}

// The fake has to be installed before the component is added, so that the wrapper finds it from
// its creation on. The analytics pointer does not own the component; it belongs to the engine's
// object.
struct Session {
  engine::Engine engine;
  std::shared_ptr<platform::FakeAnalytics> service = std::make_shared<platform::FakeAnalytics>();
  HandleAnalytics* analytics = nullptr;

  Session() {
    platform::Platform::Install(engine).SetAnalytics(service);
    analytics = engine.CreateObject("HandleAnalytics")->AddComponent<HandleAnalytics>();
  }
};

// No frame is run here, so the event must reach the service straight from the static call, without
// waiting for the check.
TEST(HandleAnalytics, LogsWithTheCatalogueModeAndStoredInstallState) {
  Session run;
  Data::GameData::SetNewInstall(true);
  Data::GameData::SetVersion("123");
  Controller::LevelManager::Instance()->modeType = ModeType::Labyro;
  HandleAnalytics::LogEventWithString(HandleAnalytics::LEVEL_FAIL, HandleAnalytics::LevelNumber(3));
  EXPECT_EQ(run.service->EventNames(), std::vector<std::string>{"LEVEL_FAIL_LABYRO_123_0003"})
      << "logged before the dependency check has answered";
}

TEST(HandleAnalytics, DependencyCheckEnablesCollectionOnlyWhenAvailable) {
  struct Case {
    platform::DependencyStatus status;
    bool enabled;
  } cases[] = {{platform::DependencyStatus::Available, true},
               {platform::DependencyStatus::UnavailableMissing, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::DependencyStatusName(c.status));
    Session run;
    run.engine.RunFrames(1);
    // The call returns true when a check was waiting for its answer, so this also proves that the
    // first frame had started one.
    ASSERT_TRUE(run.service->CompleteDependencyCheck(c.status));
    EXPECT_EQ(run.analytics->dependencyStatus, c.status);
    // A flag that was never set counts as false here, so the unavailable case passes whether
    // collection is left alone or switched off.
    EXPECT_EQ(run.service->collectionEnabled.value_or(false), c.enabled);
    EXPECT_EQ(run.service->userProperties.contains("sign_up_method"), c.enabled);
    run.engine.Quit();
    EXPECT_EQ(run.service->releases, 1);
  }
}

TEST(HandleAnalytics, ASecondWrapperRemovesItself) {
  Session run;
  run.engine.CreateObject("copy")->AddComponent<HandleAnalytics>();
  run.engine.RunFrames(1);
  EXPECT_EQ(HandleAnalytics::Instance(), run.analytics);
  // The copy must go away without starting a check of its own, or this count would be 2.
  EXPECT_EQ(run.service->dependencyChecks, 1);
}

}  // namespace
}  // namespace PluginManager
