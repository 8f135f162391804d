/*
 * Holds a current and a next level for each of two modes, as inactive copies made from
 * asynchronously loaded assets. Both modes share the same helpers: a load starts from the stored
 * level number, and its result goes to a handler of that mode, which makes the copy and keeps it.
 * Stored numbers count from 1, list indices from 0. Moving on takes the next copy as current and
 * asks for a new preload; a preload that arrives after another number has become wanted is
 * dropped.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/util/Log.h"
#include "game/data/GameData.h"
#include "game/flow/LevelSource.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/Level.h"
#include "game/maze_mode/Level.h"

namespace Controller {

namespace {
using Data::GameData;
}  // namespace

void LevelManager::Reflect(engine::FieldVisitor& v) {
  v.Field("modeType", modeType, ModeType::Labyro);
  v.Field("levelList", levelList);
  v.Field("levelMazeList", levelMazeList);
}

void LevelManager::Init() {
  Core::DontDestroy<LevelManager>::Init();
  // Each current-level load preloads the level after it, short of the list's last level.
  if (GameData::LevelRiru() <= LevelRiruCount()) LoadCurrentRiruLevel();
  // A stored number past the list, such as 21 of 20, starts no load here, so that mode adds
  // nothing to what AwaitsCurrentLevel reports.
  if (GameData::LevelMaze() <= LevelMazeCount()) LoadCurrentMazeLevel();
}

void LevelManager::LoadCurrent(const std::vector<std::string>& list, int index, const char* mode,
                               Callback a,
                               void (LevelManager::*finished)(const engine::AssetResult&)) {
  // The signed check also catches a stored 0, which arrives as index -1 and would become a huge
  // subscript once cast to size_t.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    // A stored level outside the list cannot be loaded; the caller still hears back, as it
    // would after a failed load.
    engine::Log::Warning("No ", mode, " level ", index + 1, " in a list of ", list.size());
    if (a) a();
    return;
  }
  // The load can finish after this object is gone, so the callback tests the reference before it
  // touches a member; in that case `a` is not called either.
  engine::Ref<LevelManager> self(this);
  // Raised before the load starts, so that even a completion run inside LoadAsync cannot take the
  // count below zero.
  ++_currentLoadsRunning;
  GetEngine().Assets().LoadAsync(list[static_cast<std::size_t>(index)],
                                 [self, a, finished](const engine::AssetResult& operation) {
                                   if (!self) return;
                                   // Lowered for failed loads too: otherwise the launch screen
                                   // would sit out its whole time limit for a level that is not
                                   // coming.
                                   --self->_currentLoadsRunning;
                                   (self.Get()->*finished)(operation);
                                   // Runs after the handler, so on success `a` already finds the
                                   // new current level in place.
                                   if (a) a();
                                 });
}

void LevelManager::LoadNext(const std::vector<std::string>& list, int stored, int& wanted,
                            void (LevelManager::*finished)(const engine::AssetResult&, int)) {
  // `stored` counts from 1, so used as an index it already names the following level: 3 gives
  // index 3, which is level 4. With 20 levels, a stored 20 gives index 1, level 2.
  int count = static_cast<int>(list.size());
  // Past the last level the list starts over at its second level.
  int index = stored < count ? stored : 1;
  // A list of one level ends here, since index 1 lies outside it; `wanted` then keeps its former
  // value.
  if (index < 0 || index >= count) return;
  const int level = index + 1;
  // Set before the load starts, because the handler compares the arriving level with it and
  // accepts only a match.
  wanted = level;
  engine::Ref<LevelManager> self(this);
  GetEngine().Assets().LoadAsync(list[static_cast<std::size_t>(index)],
                                 [self, finished, level](const engine::AssetResult& operation) {
                                   if (self) (self.Get()->*finished)(operation, level);
                                 });
}

void LevelManager::PreloadAfterStored(int stored, int count, int wanted,
                                      void (LevelManager::*load)()) {
  // At stored 5, a wanted 6 needs no new request, while a wanted 9 is stale and starts one.
  // `wanted` records what was asked for, not whether it has arrived.
  if (stored >= 1 && stored < count && wanted != stored + 1) (this->*load)();
}

template <class LevelType>
void LevelManager::ReplaceNext(engine::Ref<LevelType>& next, const engine::Ref<LevelType>& current,
                               engine::Ref<LevelType> loaded) {
  if (next && next != current && next != loaded) next->GetObject().Destroy();
  next = std::move(loaded);
}

void LevelManager::LoadCurrentRiruLevel(Callback a) {
  const int stored = GameData::LevelRiru();
  LoadCurrent(levelList, stored - 1, "Kavelo", std::move(a), &LevelManager::OnRiruCurrent);
  PreloadAfterStored(stored, LevelRiruCount(), _riruNextWanted, &LevelManager::LoadNextRiruLevel);
}

void LevelManager::LoadNextRiruLevel() {
  LoadNext(levelList, GameData::LevelRiru(), _riruNextWanted, &LevelManager::OnRiruNext);
}

// A replay loads the stored level anew, while moving on uses the preloaded copy at once. The
// stored number must have been advanced before moving on: at 4 the call below preloads level 5,
// but still at 3 it would load level 4 again.
void LevelManager::LoadRiruLevel(bool replay, Callback a) {
  if (replay) {
    LoadCurrentRiruLevel(std::move(a));
    return;
  }
  // Until the new preload arrives both references name the same copy, which is why ReplaceNext
  // compares them before destroying.
  currentRiruLevel = nextRiruLevel;
  LoadNextRiruLevel();
}

void LevelManager::LoadCurrentMazeLevel(Callback a) {
  const int stored = GameData::LevelMaze();
  LoadCurrent(levelMazeList, stored - 1, "maze", std::move(a), &LevelManager::OnMazeCurrent);
  PreloadAfterStored(stored, LevelMazeCount(), _mazeNextWanted, &LevelManager::LoadNextMazeLevel);
}

void LevelManager::LoadNextMazeLevel() {
  LoadNext(levelMazeList, GameData::LevelMaze(), _mazeNextWanted, &LevelManager::OnMazeNext);
}

void LevelManager::LoadMazeLevel(bool replay, Callback a) {
  if (replay) {
    LoadCurrentMazeLevel(std::move(a));
    return;
  }
  currentMazeLevel = nextMazeLevel;
  LoadNextMazeLevel();
}

template <class LevelType>
engine::Ref<LevelType> LevelManager::InstantiateHidden(const engine::AssetResult& operation) {
  if (!operation.Succeeded()) {
    engine::Log::Warning("Level load failed: ", operation.message);
    return {};
  }
  engine::Object* copy = GetEngine().Instantiate(*operation.asset, &GetObject());
  copy->SetActive(false);
  auto* level = copy->GetComponent<LevelType>();
  if (!level) {
    engine::Log::Error("Level asset has no Level on its root: ", operation.reference);
    // Nothing would refer to this copy later, so it would stay behind under this object.
    copy->Destroy();
    return {};
  }
  copy->AddComponent<LevelSource>()->file = operation.reference;
  return engine::Ref<LevelType>(level);
}

// One loaded level of either mode is enough to let the launch go on.
void LevelManager::MarkLevelLoaded() {
  Loading* loading = Loading::Instance();
  if (loading && !loading->levelLoadDone) loading->levelLoadDone = true;
}

void LevelManager::OnRiruCurrent(const engine::AssetResult& operation) {
  auto level = InstantiateHidden<KaveloMode::Level>(operation);
  // A failed load keeps the former current level; the launch wait then ends through
  // AwaitsCurrentLevel or its time limit.
  if (!level) return;
  currentRiruLevel = level;
  MarkLevelLoaded();
}

// A preload overtaken by a later one (the stored level moved meanwhile) is dropped.
void LevelManager::OnRiruNext(const engine::AssetResult& operation, int level) {
  if (level != _riruNextWanted) return;
  if (auto loaded = InstantiateHidden<KaveloMode::Level>(operation)) {
    ReplaceNext(nextRiruLevel, currentRiruLevel, loaded);
  }
}

void LevelManager::OnMazeCurrent(const engine::AssetResult& operation) {
  auto level = InstantiateHidden<MazeMode::Level>(operation);
  if (!level) return;
  currentMazeLevel = level;
  MarkLevelLoaded();
}

void LevelManager::OnMazeNext(const engine::AssetResult& operation, int level) {
  // With level 8 wanted by now, a late result for level 6 stops here, before a copy is made of it.
  if (level != _mazeNextWanted) return;
  if (auto loaded = InstantiateHidden<MazeMode::Level>(operation)) {
    ReplaceNext(nextMazeLevel, currentMazeLevel, loaded);
  }
}

}  // namespace Controller
