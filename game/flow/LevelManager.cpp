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
  v.Field("modeType", modeType);
  v.Field("levelList", levelList);
  v.Field("levelMazeList", levelMazeList);
}

void LevelManager::Init() {
  Core::DontDestroy<LevelManager>::Init();
  if (int level = GameData::LevelRiru(); level <= LevelRiruCount()) {
    LoadCurrentRiruLevel();
    if (level < LevelRiruCount()) LoadNextRiruLevel();
  }
  if (int level = GameData::LevelMaze(); level <= LevelMazeCount()) {
    LoadCurrentMazeLevel();
    if (level < LevelMazeCount()) LoadNextMazeLevel();
  }
}

void LevelManager::LoadCurrent(const std::vector<std::string>& list, int index, const char* mode,
                               Callback a,
                               void (LevelManager::*finished)(const engine::AssetResult&)) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    // A stored level outside the list cannot be loaded; the caller still hears back, as it
    // would after a failed load.
    engine::Log::Warning("No ", mode, " level ", index + 1, " in a list of ", list.size());
    if (a) a();
    return;
  }
  engine::Ref<LevelManager> self(this);
  ++_currentLoadsRunning;
  GetEngine().Assets().LoadAsync(list[static_cast<std::size_t>(index)],
                                 [self, a, finished](const engine::AssetResult& operation) {
                                   if (!self) return;
                                   --self->_currentLoadsRunning;
                                   (self.Get()->*finished)(operation);
                                   if (a) a();
                                 });
}

void LevelManager::LoadNext(const std::vector<std::string>& list, int stored,
                            void (LevelManager::*finished)(const engine::AssetResult&)) {
  int count = static_cast<int>(list.size());
  // Past the last level the list starts over at its second level.
  int index = stored < count ? stored : 1;
  if (index < 0 || index >= count) return;
  engine::Ref<LevelManager> self(this);
  GetEngine().Assets().LoadAsync(list[static_cast<std::size_t>(index)],
                                 [self, finished](const engine::AssetResult& operation) {
                                   if (self) (self.Get()->*finished)(operation);
                                 });
}

void LevelManager::LoadCurrentRiruLevel(Callback a) {
  LoadCurrent(levelList, GameData::LevelRiru() - 1, "Kavelo", std::move(a),
              &LevelManager::OnRiruCurrent);
}

void LevelManager::LoadNextRiruLevel() {
  LoadNext(levelList, GameData::LevelRiru(), &LevelManager::OnRiruNext);
}

void LevelManager::LoadRiruLevel(bool replay, Callback a) {
  if (replay) {
    LoadCurrentRiruLevel(std::move(a));
    return;
  }
  currentRiruLevel = nextRiruLevel;
  LoadNextRiruLevel();
}

void LevelManager::LoadCurrentMazeLevel(Callback a) {
  LoadCurrent(levelMazeList, GameData::LevelMaze() - 1, "maze", std::move(a),
              &LevelManager::OnMazeCurrent);
}

void LevelManager::LoadNextMazeLevel() {
  LoadNext(levelMazeList, GameData::LevelMaze(), &LevelManager::OnMazeNext);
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
    copy->Destroy();
    return {};
  }
  copy->AddComponent<LevelSource>()->file = operation.reference;
  return engine::Ref<LevelType>(level);
}

void LevelManager::MarkLevelLoaded() {
  Loading* loading = Loading::Instance();
  if (loading && !loading->levelLoadDone) loading->levelLoadDone = true;
}

void LevelManager::OnRiruCurrent(const engine::AssetResult& operation) {
  auto level = InstantiateHidden<KaveloMode::Level>(operation);
  if (!level) return;
  currentRiruLevel = level;
  MarkLevelLoaded();
}

void LevelManager::OnRiruNext(const engine::AssetResult& operation) {
  if (auto level = InstantiateHidden<KaveloMode::Level>(operation)) nextRiruLevel = level;
}

void LevelManager::OnMazeCurrent(const engine::AssetResult& operation) {
  auto level = InstantiateHidden<MazeMode::Level>(operation);
  if (!level) return;
  currentMazeLevel = level;
  MarkLevelLoaded();
}

void LevelManager::OnMazeNext(const engine::AssetResult& operation) {
  if (auto level = InstantiateHidden<MazeMode::Level>(operation)) nextMazeLevel = level;
}

}  // namespace Controller
