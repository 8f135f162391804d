#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/SqliteStore.h"
#include "engine/util/Log.h"
#include "engine/util/TempDirectory.h"
#include "game/core/RootManager.h"
#include "game/core/StartupSettings.h"
#include "game/data/GameData.h"
#include "game/data/StringHelper.h"

namespace PluginManager {
namespace {

using Data::GameData;

RootManager* AddRootManager(engine::Engine& engine, const Core::StartupSettings& settings = {}) {
  auto* root = engine.CreateObject("RootManager")->AddComponent<RootManager>();
  root->Apply(settings);
  return root;
}

// Leaves the log switched on, as every other test expects it.
struct LogSwitchGuard {
  ~LogSwitchGuard() { engine::Log::SetEnabled(true); }
};

TEST(RootManager, VersionStampAndFirstRunFlagsAcrossLaunches) {
  struct Launch {
    const char* appVersion;
    const char* stamped;
    bool newInstall;
    bool firstPlay;
  };
  const Launch launches[] = {
      {"1.2.3", "123", true, false},   // the first launch of a fresh install
      {"1.2.3", "123", true, false},   // the same version again: nothing changes
      {"1.3.0", "130", false, false},  // an update
  };
  TempDirectory data;
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.appVersion);
    engine::Engine engine(engine::SqliteStore::OpenInDirectory(data.Path()));
    engine.Identity().SetVersion(launch.appVersion);
    RootManager* root = AddRootManager(engine);
    EXPECT_EQ(root->version, launch.stamped);
    EXPECT_EQ(GameData::Version(), launch.stamped);
    EXPECT_EQ(GameData::NewInstall(), launch.newInstall);
    EXPECT_EQ(GameData::FirstPlay(), launch.firstPlay);
    engine.RunFrames(2);
  }
}

TEST(RootManager, DeleteDataEmptiesTheStoreBeforeTheFirstFrame) {
  engine::Engine engine;
  GameData::SetLevelRiru(9);
  Core::StartupSettings settings;
  settings.deleteData = true;
  AddRootManager(engine, settings);
  EXPECT_TRUE(GameData::IsHashkey(Data::StringHelper::VERSION)) << "stamped at creation";
  engine.RunFrames(1);
  for (const char* key : {Data::StringHelper::VERSION, Data::StringHelper::NEWINSTALL,
                          Data::StringHelper::FIRSTPLAY, Data::StringHelper::LEVELLOVE}) {
    EXPECT_FALSE(GameData::IsHashkey(key)) << key;
  }
  EXPECT_TRUE(GameData::FirstPlay()) << "the next launch is a first launch again";
}

TEST(RootManager, DisableLogSwitchesTheLogBeforeTheFirstFrame) {
  LogSwitchGuard guard;
  for (bool disable : {true, false}) {
    engine::Engine engine;
    engine::Log::SetEnabled(disable);
    Core::StartupSettings settings;
    settings.disableLog = disable;
    AddRootManager(engine, settings);
    engine.RunFrames(1);
    EXPECT_EQ(engine::Log::IsEnabled(), !disable);
  }
}

TEST(RootManager, ASecondCopyRemovesItselfAndRunsNoSwitches) {
  engine::Engine engine;
  engine.RegisterScene("first", [](engine::Engine& e) { AddRootManager(e); });
  engine.RegisterScene("home", [](engine::Engine&) {});
  engine.LoadScene("first");
  RootManager* first = RootManager::Instance();
  ASSERT_NE(first, nullptr);
  engine.RunFrames(1);
  GameData::SetLevelRiru(9);

  Core::StartupSettings settings;
  settings.deleteData = true;
  RootManager* copy = AddRootManager(engine, settings);
  EXPECT_EQ(copy->version, "100") << "a copy still takes the version";
  EXPECT_FALSE(copy->GetObject().ActiveSelf());
  engine.RunFrames(2);
  EXPECT_EQ(RootManager::Instance(), first);
  EXPECT_EQ(engine.FindComponents<RootManager>(true).size(), 1u);
  EXPECT_EQ(GameData::LevelRiru(), 9) << "the copy's deleteData must not run";

  engine.LoadScene("home");
  EXPECT_EQ(RootManager::Instance(), first) << "it survives scene changes";
  engine.LoadScene("first");
  engine.RunFrames(1);
  EXPECT_EQ(RootManager::Instance(), first) << "a reloaded first scene keeps the first one";
  EXPECT_EQ(engine.FindComponents<RootManager>(true).size(), 1u);
}

TEST(RootManager, ApplyTakesEverySwitch) {
  engine::Engine engine;
  Core::StartupSettings settings{.isTestAD = true,
                                 .marketing = true,
                                 .disableLog = false,
                                 .deleteData = false,
                                 .testNotification = true};
  RootManager* root = AddRootManager(engine, settings);
  EXPECT_TRUE(root->isTestAD);
  EXPECT_TRUE(root->marketing);
  EXPECT_TRUE(root->testNotification);
  EXPECT_FALSE(root->disableLog);
  EXPECT_FALSE(root->deleteData);
  settings = Core::StartupSettings{.disableLog = true, .deleteData = true};
  root->Apply(settings);
  EXPECT_FALSE(root->isTestAD);
  EXPECT_TRUE(root->disableLog);
  EXPECT_TRUE(root->deleteData);
}

}  // namespace
}  // namespace PluginManager
