#include "game/flow/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/util/Log.h"
#include "game/data/GameData.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/Level.h"

namespace Controller {

void LevelManager::Reflect(engine::FieldVisitor& v) {
  v.Field("modeType", modeType);
  v.Field("levelList", levelList);
  v.Field("levelMazeList", levelMazeList);
}

void LevelManager::Init() {
  Core::DontDestroy<LevelManager>::Init();
  int level = Data::GameData::LevelRiru();
  if (level <= LevelRiruCount()) {
    LoadCurrentRiruLevel();
    if (level < LevelRiruCount()) LoadNextRiruLevel();
  }
}

void LevelManager::LoadCurrentRiruLevel(Callback a) {
  int index = Data::GameData::LevelRiru() - 1;
  if (index < 0 || index >= LevelRiruCount()) {
    // A stored level outside the list cannot be loaded; the caller still hears back, as it
    // would after a failed load.
    engine::Log::Warning("No Kavelo level ", index + 1, " in a list of ", LevelRiruCount());
    if (a) a();
    return;
  }
  engine::Ref<LevelManager> self(this);
  ++_currentLoadsRunning;
  GetEngine().Assets().LoadAsync(levelList[static_cast<std::size_t>(index)],
                                 [self, a](const engine::AssetResult& operation) {
                                   if (!self) return;
                                   --self->_currentLoadsRunning;
                                   self->OnRiruCurrent(operation);
                                   if (a) a();
                                 });
}

void LevelManager::LoadNextRiruLevel() {
  int level = Data::GameData::LevelRiru();
  // Past the last level the list starts over at its second level.
  int index = level < LevelRiruCount() ? level : 1;
  if (index < 0 || index >= LevelRiruCount()) return;
  engine::Ref<LevelManager> self(this);
  GetEngine().Assets().LoadAsync(levelList[static_cast<std::size_t>(index)],
                                 [self](const engine::AssetResult& operation) {
                                   if (self) self->OnRiruNext(operation);
                                 });
}

void LevelManager::LoadRiruLevel(bool replay, Callback a) {
  if (replay) {
    LoadCurrentRiruLevel(std::move(a));
    return;
  }
  currentRiruLevel = nextRiruLevel;
  LoadNextRiruLevel();
}

engine::Ref<KaveloMode::Level> LevelManager::InstantiateHidden(
    const engine::AssetResult& operation) {
  if (!operation.Succeeded()) {
    engine::Log::Warning("Level load failed: ", operation.message);
    return {};
  }
  engine::Object* copy = GetEngine().Instantiate(*operation.asset, &GetObject());
  copy->SetActive(false);
  auto* level = copy->GetComponent<KaveloMode::Level>();
  if (!level) {
    engine::Log::Error("Level asset has no Level on its root: ", operation.reference);
    copy->Destroy();
    return {};
  }
  return engine::Ref<KaveloMode::Level>(level);
}

void LevelManager::OnRiruCurrent(const engine::AssetResult& operation) {
  engine::Ref<KaveloMode::Level> level = InstantiateHidden(operation);
  if (!level) return;
  currentRiruLevel = level;
  Loading* loading = Loading::Instance();
  if (!loading->levelLoadDone) loading->levelLoadDone = true;
}

void LevelManager::OnRiruNext(const engine::AssetResult& operation) {
  engine::Ref<KaveloMode::Level> level = InstantiateHidden(operation);
  if (level) nextRiruLevel = level;
}

}  // namespace Controller
