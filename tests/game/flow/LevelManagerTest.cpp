/*
 * Drives the level manager over small level files written to a temporary content root, and checks
 * how it fills and swaps its current and next level for the path list and the maze list. The tests
 * store a level number, start the manager and run frames, because loads complete in a later frame;
 * many then change the stored number and ask for another level. Stored numbers count from 1 while
 * the lists count from 0. Path copies are told apart by siblingIndex or by address, maze copies by
 * address alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Level.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeComponents.h"

namespace Controller {
namespace {

// A content root with `count` copies of a tiny level, and a catalogue over them.
class Catalogue {
 public:
  // The order matters: component types are registered and files written before anything can load,
  // and both stored numbers are set before Start wakes the manager. storedLevel counts from 1 and
  // may lie outside the list on purpose.
  explicit Catalogue(int count, int storedLevel) {
    engine::EngineComponents::Register();
    KaveloMode::KaveloComponents::Register();
    MazeMode::MazeComponents::Register();
    // The process id separates test runs going on at the same time, and the serial separates the
    // catalogues that one process makes in its case loops.
    _root = std::filesystem::temp_directory_path() /
            ("kavelo-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(++_serial));
    std::filesystem::create_directories(_root / "levels/kavelo");
    std::ifstream tiny(std::string(KAVELO_TEST_DIR) + "/game/flow/tiny_level.json");
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(tiny)),
                           std::istreambuf_iterator<char>());
    // Must match the text in tiny_level.json character for character. Otherwise find returns npos
    // and replace throws std::out_of_range.
    const std::string levelComponent = R"({"component": "Level", )";
    for (int i = 1; i <= count; ++i) {
      // Each copy carries its number in siblingIndex, which nothing reads at run time.
      std::string numbered = text;
      // For copy 2 the opening becomes {"component": "Level", "siblingIndex": 2, and the rest of
      // the file follows unchanged.
      numbered.replace(numbered.find(levelComponent), levelComponent.size(),
                       levelComponent + R"("siblingIndex": )" + std::to_string(i) + ", ");
      // The stream is a temporary, so the file is flushed and closed when this statement ends,
      // before any load can read it.
      std::ofstream(_root / ("levels/kavelo/level_" + std::to_string(i) + ".json")) << numbered;
      levels.push_back("levels/kavelo/level_" + std::to_string(i) + ".json");
    }
    std::filesystem::create_directories(_root / "levels/maze");
    for (int i = 1; i <= MAZE_LEVELS; ++i) {
      std::string reference = "levels/maze/level_" + std::to_string(i) + ".json";
      std::ofstream(_root / reference)
          << R"({"name": "Maze", "components": [{"component": "MazeLevel"}]})";
      mazeLevels.push_back(reference);
    }
    engine.Assets().SetContentRoot(_root);
    Data::GameData::SetLevelRiru(storedLevel);
    // Past the maze list, so that only path levels load unless a test stores a maze level.
    Data::GameData::SetLevelMaze(MAZE_LEVELS + 1);
    // Keep the launch routine of the loading screen out of the way: these tests drive the
    // catalogue alone.
    loading = engine.CreateObject("Loading")->AddComponent<Loading>();
    loading->SetEnabled(false);
  }
  // Runs before the members are destroyed, so the files go while the engine still exists; no load
  // may be started after this.
  ~Catalogue() { std::filesystem::remove_all(_root); }

  // The object stays inactive while the component is added, so the manager wakes only once both
  // lists are filled. Change the stored levels before calling this if the first load should use
  // them.
  LevelManager* Start() {
    engine::Object* object = engine.CreateObject("LevelManager");
    object->SetActive(false);
    manager = object->AddComponent<LevelManager>();
    manager->levelList = levels;
    manager->levelMazeList = mazeLevels;
    object->SetActive(true);
    return manager;
  }
  static constexpr int MAZE_LEVELS = 2;

  engine::Engine engine;
  std::vector<std::string> levels;
  std::vector<std::string> mazeLevels;
  // Belongs to its object in the engine, so it must not be deleted here; null until Start has run.
  LevelManager* manager = nullptr;
  // Disabled, but its levelLoadDone flag still shows whether the manager reported a loaded level.
  Loading* loading = nullptr;

 private:
  std::filesystem::path _root;
  static inline int _serial = 0;
};

TEST(LevelManager, PreloadsTheCurrentAndTheNextLevel) {
  struct Case {
    int stored;
    bool current;
    bool next;
  };
  // There are three levels: stored 1 gives levels 1 and 2, stored 3 is the last and has no next at
  // start, and stored 4 is past the end, so nothing loads and the loading screen is not told it is
  // done.
  const Case cases[] = {{1, true, true}, {3, true, false}, {4, false, false}};
  for (const Case& c : cases) {
    Catalogue catalogue(3, c.stored);
    LevelManager* manager = catalogue.Start();
    EXPECT_FALSE(manager->currentRiruLevel) << "loads complete in a later frame";
    catalogue.engine.RunFrames(2);
    EXPECT_EQ(static_cast<bool>(manager->currentRiruLevel), c.current) << c.stored;
    EXPECT_EQ(static_cast<bool>(manager->nextRiruLevel), c.next) << c.stored;
    EXPECT_EQ(catalogue.loading->levelLoadDone, c.current) << c.stored;
    if (manager->currentRiruLevel) {
      EXPECT_FALSE(manager->currentRiruLevel->GetObject().ActiveSelf()) << "kept hidden";
      EXPECT_EQ(manager->currentRiruLevel->GetObject().Parent(), &manager->GetObject());
    }
  }
}

TEST(LevelManager, LoadsTheMazeLevelsBesideThePathOnes) {
  struct Case {
    int storedMaze;
    bool current;
    bool next;
  };
  // The maze list has MAZE_LEVELS = 2 entries, so 1 has a successor, 2 is the last and 3 is past
  // the end.
  const Case cases[] = {{1, true, true}, {2, true, false}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedMaze);
    // Past the last path level: only the maze can mark a level loaded.
    Catalogue catalogue(3, 4);
    // Replaces the number past the end that the constructor stored, and must do so before Start.
    Data::GameData::SetLevelMaze(c.storedMaze);
    LevelManager* manager = catalogue.Start();
    catalogue.engine.RunFrames(2);
    EXPECT_FALSE(manager->currentRiruLevel);
    EXPECT_EQ(static_cast<bool>(manager->currentMazeLevel), c.current);
    EXPECT_EQ(static_cast<bool>(manager->nextMazeLevel), c.next);
    EXPECT_EQ(catalogue.loading->levelLoadDone, c.current);
    // Only stored 1 leaves a preload behind, so the step of moving on makes sense for that case
    // alone.
    if (!c.next) continue;
    MazeMode::Level* next = manager->nextMazeLevel.Get();
    Data::GameData::SetLevelMaze(c.storedMaze + 1);
    manager->LoadMazeLevel(false);
    // No frame has run since the call, so the same address can only mean that the preload was
    // swapped in, not loaded again.
    EXPECT_EQ(manager->currentMazeLevel.Get(), next) << "moving on takes the preload at once";
  }
}

TEST(LevelManager, MovingOnSwapsInThePreloadAndReplayLoadsAFreshCopy) {
  Catalogue catalogue(3, 1);
  LevelManager* manager = catalogue.Start();
  catalogue.engine.RunFrames(2);
  KaveloMode::Level* next = manager->nextRiruLevel.Get();
  // The caller raises the stored number first; LoadRiruLevel(false) then takes the preload that
  // was made for it.
  Data::GameData::SetLevelRiru(2);
  bool called = false;
  manager->LoadRiruLevel(false, [&] { called = true; });
  EXPECT_EQ(manager->currentRiruLevel.Get(), next) << "no load, no wait";
  // Gives the new preload, level 3, time to finish, and a wrongly queued callback the chance to
  // run.
  catalogue.engine.RunFrames(2);
  EXPECT_FALSE(called) << "moving on never calls back";
  ASSERT_TRUE(manager->nextRiruLevel);
  EXPECT_NE(manager->nextRiruLevel.Get(), next);

  KaveloMode::Level* shown = manager->currentRiruLevel.Get();
  // The flag called is still false here, so the check below can only be satisfied by this replay.
  manager->LoadRiruLevel(true, [&] {
    called = true;
    EXPECT_NE(manager->currentRiruLevel.Get(), shown) << "replaced before the callback";
  });
  catalogue.engine.RunFrames(2);
  EXPECT_TRUE(called);
}

TEST(LevelManager, AFailedLoadKeepsTheOldLevelAndStillCallsBack) {
  Catalogue catalogue(2, 1);
  LevelManager* manager = catalogue.Start();
  catalogue.engine.RunFrames(2);
  KaveloMode::Level* before = manager->currentRiruLevel.Get();
  // Entry 0 is stored level 1, which has already loaded once, so only the request below runs into
  // the missing file.
  manager->levelList[0] = "levels/kavelo/missing.json";
  int calls = 0;
  manager->LoadCurrentRiruLevel([&] { ++calls; });
  catalogue.engine.RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager->currentRiruLevel.Get(), before);
}

TEST(LevelManager, AStoredLevelOutsideTheListLoadsNothingAndStillCallsBack) {
  // Two levels make 1 and 2 the valid numbers; 0 and 3 are the nearest invalid ones, -1 and 40 lie
  // further out.
  for (int stored : {0, -1, 3, 40}) {
    Catalogue catalogue(2, 1);
    LevelManager* manager = catalogue.Start();
    catalogue.engine.RunFrames(2);
    KaveloMode::Level* before = manager->currentRiruLevel.Get();
    ASSERT_NE(before, nullptr);
    // Loaded copies are children of the manager, so an unchanged count shows that no copy was
    // added.
    std::size_t copies = manager->GetObject().Children().size();
    Data::GameData::SetLevelRiru(stored);
    int calls = 0;
    manager->LoadCurrentRiruLevel([&] { ++calls; });
    // Asked before any frame runs: no load was begun, so there must be nothing to wait for even
    // though the callback is still to come.
    EXPECT_FALSE(manager->AwaitsCurrentLevel()) << stored;
    catalogue.engine.RunFrames(2);
    EXPECT_EQ(calls, 1) << stored;
    EXPECT_EQ(manager->currentRiruLevel.Get(), before) << stored;
    EXPECT_EQ(manager->GetObject().Children().size(), copies) << stored << ": no copy made";
    EXPECT_EQ(catalogue.engine.Assets().PendingCount(), 0u) << stored;
  }
}

TEST(LevelManager, ALevelListOfOneNeverPreloadsPastItsEnd) {
  Catalogue catalogue(1, 1);
  LevelManager* manager = catalogue.Start();
  catalogue.engine.RunFrames(2);
  // Asks for a preload outright. The list starts over at its second level, and a list of one has
  // none, so the slot must stay empty.
  manager->LoadNextRiruLevel();
  catalogue.engine.RunFrames(2);
  EXPECT_TRUE(manager->currentRiruLevel);
  EXPECT_FALSE(manager->nextRiruLevel);
}

TEST(LevelManager, MovingOnToTheLastLevelPreloadsTheSecondAsNext) {
  Catalogue catalogue(3, 2);
  LevelManager* manager = catalogue.Start();
  catalogue.engine.RunFrames(2);
  ASSERT_TRUE(manager->currentRiruLevel);
  ASSERT_TRUE(manager->nextRiruLevel);
  ASSERT_EQ(manager->currentRiruLevel->siblingIndex, 2);
  ASSERT_EQ(manager->nextRiruLevel->siblingIndex, 3);
  // Kept because level 2 is both the level just played and the one preloaded next; the number
  // alone could not tell a fresh copy from the old one.
  KaveloMode::Level* played = manager->currentRiruLevel.Get();
  Data::GameData::SetLevelRiru(3);
  manager->LoadRiruLevel(false);
  // Checked without running a frame, since the preloaded level 3 must be in place as soon as the
  // call returns.
  ASSERT_TRUE(manager->currentRiruLevel);
  EXPECT_EQ(manager->currentRiruLevel->siblingIndex, 3);
  catalogue.engine.RunFrames(2);
  ASSERT_TRUE(manager->nextRiruLevel);
  EXPECT_EQ(manager->nextRiruLevel->siblingIndex, 2) << "the list starts over at its second level";
  EXPECT_NE(manager->nextRiruLevel.Get(), played) << "a fresh copy, not the one just played";
  EXPECT_FALSE(manager->nextRiruLevel->GetObject().ActiveSelf());
}

// A fresh copy of the stored level (a trip home after a win, a start-over from past the end)
// is made while the preload still holds the level it was loaded for, or none: moving on must
// still take the level after the stored one, and the stale copy must not linger.
TEST(LevelManager, AfterAFreshCurrentCopyMovingOnTakesTheListsNextLevel) {
  struct Case {
    const char* how;
    int startStored;
    int freshStored;
  };
  // In the first case the start at 1 preloads level 2, then level 2 is loaded afresh, so the next
  // one must be 3. In the second, 5 lies past the four levels and nothing is preloaded; level 1 is
  // then loaded and needs 2 as its next.
  const Case cases[] = {{"level 1 won, then home", 1, 2}, {"a start-over past the end", 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Catalogue catalogue(4, c.startStored);
    LevelManager* manager = catalogue.Start();
    catalogue.engine.RunFrames(2);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. In the
    // second case it is empty from the start, so the check on it holds trivially.
    engine::Ref<KaveloMode::Level> stale = manager->nextRiruLevel;
    Data::GameData::SetLevelRiru(c.freshStored);
    manager->LoadCurrentRiruLevel();
    catalogue.engine.RunFrames(2);
    EXPECT_FALSE(stale) << "the preload made for another level is destroyed";
    ASSERT_TRUE(manager->currentRiruLevel);
    EXPECT_EQ(manager->currentRiruLevel->siblingIndex, c.freshStored);
    Data::GameData::SetLevelRiru(c.freshStored + 1);
    manager->LoadRiruLevel(false);
    ASSERT_TRUE(manager->currentRiruLevel);
    EXPECT_EQ(manager->currentRiruLevel->siblingIndex, c.freshStored + 1);
  }
}

TEST(LevelManager, OnlyAReplayCallsBackAndOnceTheFreshCopyIsInPlace) {
  struct Case {
    bool replay;
    int calls;
    int current;  // the level number shown afterwards
  };
  // A replay of level 1 calls back once and shows level 1 again; moving on calls nothing and shows
  // level 2.
  const Case cases[] = {{true, 1, 1}, {false, 0, 2}};
  for (const Case& c : cases) {
    Catalogue catalogue(3, 1);
    LevelManager* manager = catalogue.Start();
    catalogue.engine.RunFrames(2);
    KaveloMode::Level* before = manager->currentRiruLevel.Get();
    KaveloMode::Level* next = manager->nextRiruLevel.Get();
    ASSERT_NE(before, nullptr);
    // A replay leaves the stored number alone, so the same level is loaded again.
    if (!c.replay) Data::GameData::SetLevelRiru(2);
    int calls = 0;
    KaveloMode::Level* seen = nullptr;
    // Records the current level at the moment of the callback, to compare it with the one in place
    // after all frames. A callback that ran before the swap would have seen the old copy.
    manager->LoadRiruLevel(c.replay, [&] {
      ++calls;
      seen = manager->currentRiruLevel.Get();
    });
    // Runs more frames than the two other tests allow for a load, so that a late second callback
    // would be counted too.
    catalogue.engine.RunFrames(10);
    EXPECT_EQ(calls, c.calls) << "replay " << c.replay;
    ASSERT_TRUE(manager->currentRiruLevel) << "replay " << c.replay;
    EXPECT_NE(manager->currentRiruLevel.Get(), before) << "replay " << c.replay;
    EXPECT_EQ(manager->currentRiruLevel->siblingIndex, c.current) << "replay " << c.replay;
    if (c.replay) {
      EXPECT_EQ(seen, manager->currentRiruLevel.Get()) << "the callback sees the fresh copy";
      EXPECT_EQ(manager->nextRiruLevel.Get(), next) << "a replay leaves the preload alone";
    }
  }
}

}  // namespace
}  // namespace Controller
