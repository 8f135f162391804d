/*
 * Checks the start-up object: the version stamp and first-run flags it stores when created, the
 * switches it carries out by the end of the first frame, and the rule that only one copy stays
 * alive. The tests add the component, apply the settings and only then run frames, because
 * deleting data and switching the log wait for a frame. Game data goes through the store of the
 * engine under test, which is a SQLite directory to imitate relaunches, or a recording store in
 * memory to prove that a deletion left nothing behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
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

// Creating the component already stamps the version, before Apply hands over the switches. No
// frame runs in here, so the caller can look at the state in between.
RootManager* AddRootManager(engine::Engine& engine, const Core::StartupSettings& settings = {}) {
  auto* root = engine.CreateObject("RootManager")->AddComponent<RootManager>();
  root->Apply(settings);
  return root;
}

// A store in memory that remembers every key ever written to it, so that a test can tell the
// store is empty rather than only missing the keys it thought of.
class KeyRecordingStore final : public engine::KeyValueStore {
 public:
  [[nodiscard]] bool HasKey(const std::string& key) const override { return _values.contains(key); }
  [[nodiscard]] const std::set<std::string>& KeysEverWritten() const { return _written; }
  [[nodiscard]] std::size_t Size() const { return _values.size(); }

 private:
  bool Write(const std::string& key, const Value& value) override {
    // Noted for good: neither Clear nor a rollback takes a key out of this set.
    _written.insert(key);
    _values[key] = value;
    return true;
  }
  [[nodiscard]] std::optional<Value> Read(const std::string& key) const override {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
  }
  bool Clear() override {
    _values.clear();
    return true;
  }
  bool BeginBatch() override {
    // Copies the whole map. There is room for one snapshot, so a second batch begun before the
    // first ends would replace it.
    _beforeBatch = _values;
    return true;
  }
  bool CommitBatch() override {
    _beforeBatch.reset();
    return true;
  }
  void RollbackBatch() override {
    // Without an open batch there is no snapshot, and the values stay as they are.
    if (_beforeBatch) _values = std::move(*_beforeBatch);
    _beforeBatch.reset();
  }

  std::map<std::string, Value> _values;
  std::optional<std::map<std::string, Value>> _beforeBatch;
  std::set<std::string> _written;
};

// Leaves the log switched on, as every other test expects it.
struct LogSwitchGuard {
  // Being a destructor, it also runs when a failed ASSERT leaves the test early.
  ~LogSwitchGuard() { engine::Log::SetEnabled(true); }
};

TEST(RootManager, VersionStampAndFirstRunFlagsAcrossLaunches) {
  struct Launch {
    const char* appVersion;
    const char* stamped;
    bool newInstall;
    bool firstPlay;
  };
  // The rows build on each other, since they share one store. The stamp is the version without its
  // dots: "1.2.3" becomes "123".
  const Launch launches[] = {
      {"1.2.3", "123", true, false},   // the first launch of a fresh install
      {"1.2.3", "123", true, false},   // the same version again: nothing changes
      {"1.3.0", "130", false, false},  // an update
  };
  TempDirectory data;
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.appVersion);
    // A new engine on the same directory stands for a relaunch. The previous one is destroyed at
    // the end of its pass, before the store is opened again.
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
  auto owned = std::make_unique<KeyRecordingStore>();
  // Taken before the engine becomes the owner, and valid only as long as the engine lives.
  KeyRecordingStore& store = *owned;
  engine::Engine engine(std::move(owned));
  GameData::SetLevelRiru(9);
  // Keys of every value type that the game's key scheme knows nothing of.
  store.SetInt("other.int", 1);
  store.SetFloat("other.float", 1.5f);
  store.SetDouble("other.double", 2.5);
  store.SetString("other.string", "kept?");
  store.SetBool("other.bool", true);
  Core::StartupSettings settings;
  settings.deleteData = true;
  AddRootManager(engine, settings);
  // The deletion is still to come: Apply has only passed the switch on, so the start-up keys are
  // there to be deleted.
  EXPECT_TRUE(GameData::IsHashkey(Data::StringHelper::VERSION)) << "stamped at creation";
  EXPECT_GE(store.Size(), 9u) << "the five other keys, the level and the three start-up keys";
  engine.RunFrames(1);
  for (const char* key : {Data::StringHelper::VERSION, Data::StringHelper::NEWINSTALL,
                          Data::StringHelper::FIRSTPLAY, Data::StringHelper::LEVELLOVE}) {
    EXPECT_FALSE(GameData::IsHashkey(key)) << key;
  }
  // Goes through the keys recorded by the store, so it also catches one that the list above does
  // not name.
  for (const std::string& key : store.KeysEverWritten()) EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(store.Size(), 0u) << "nothing is written again during the first frame";
  // With its key gone the flag reads as true, whereas it reads as false once a launch has stamped
  // the store.
  EXPECT_TRUE(GameData::FirstPlay()) << "the next launch is a first launch again";
}

TEST(RootManager, DisableLogSwitchesTheLogBeforeTheFirstFrame) {
  LogSwitchGuard guard;
  for (bool disable : {true, false}) {
    engine::Engine engine;
    // Starts the log in the state opposite to the expected one. With disableLog true it goes from
    // on to off, and with false from off to on, so doing nothing fails both passes.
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
  // Written after the first manager has had its frame, so only the copy could still delete it.
  GameData::SetLevelRiru(9);

  Core::StartupSettings settings;
  settings.deleteData = true;
  RootManager* copy = AddRootManager(engine, settings);
  // No version was set on this engine, so the stamp comes from its default one.
  EXPECT_EQ(copy->version, "100") << "a copy still takes the version";
  // The copy is inactive at once, but its removal is checked only after the frames below.
  EXPECT_FALSE(copy->GetObject().ActiveSelf());
  engine.RunFrames(2);
  EXPECT_EQ(RootManager::Instance(), first);
  EXPECT_EQ(engine.FindComponents<RootManager>(true).size(), 1u);
  EXPECT_EQ(GameData::LevelRiru(), 9) << "the copy's deleteData must not run";

  engine.LoadScene("home");
  EXPECT_EQ(RootManager::Instance(), first) << "it survives scene changes";
  // Loading the scene runs its function again and so adds another manager, which has to give way
  // like the copy did.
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
  // Switches not named here fall back to their defaults, so isTestAD must turn false again: Apply
  // overwrites earlier settings and does not merge with them.
  settings = Core::StartupSettings{.disableLog = true, .deleteData = true};
  root->Apply(settings);
  EXPECT_FALSE(root->isTestAD);
  EXPECT_TRUE(root->disableLog);
  EXPECT_TRUE(root->deleteData);
}

}  // namespace
}  // namespace PluginManager
