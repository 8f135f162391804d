#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/DontDestroy.h"
#include "game/core/ModeType.h"

namespace Controller {
namespace KaveloMode {
class Level;
}
namespace MazeMode {
class Level;
}

// The level catalogue: the ordered level lists of both modes, and for each mode the current
// level and the next one, loaded in the background and kept as hidden copies under this
// object so that moving on never waits for a load. Reached as DontDestroy<LevelManager>.
class LevelManager : public engine::ComponentOf<LevelManager, Core::DontDestroy<LevelManager>> {
 public:
  static constexpr const char* TYPE_NAME = "LevelManager";
  using Callback = std::function<void()>;

  ModeType modeType = ModeType::Kavelo;
  engine::Ref<KaveloMode::Level> currentRiruLevel;
  engine::Ref<KaveloMode::Level> nextRiruLevel;
  engine::Ref<MazeMode::Level> currentMazeLevel;
  engine::Ref<MazeMode::Level> nextMazeLevel;

  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;

  [[nodiscard]] int LevelRiruCount() const { return static_cast<int>(levelList.size()); }
  [[nodiscard]] int LevelMazeCount() const { return static_cast<int>(levelMazeList.size()); }

  void LoadRiruLevel(bool replay, Callback a = {});
  void LoadCurrentRiruLevel(Callback a = {});
  void LoadNextRiruLevel();
  void LoadMazeLevel(bool replay, Callback a = {});
  void LoadCurrentMazeLevel(Callback a = {});
  void LoadNextMazeLevel();
  // True while a current-level load asked for is still running.
  [[nodiscard]] bool AwaitsCurrentLevel() const { return _currentLoadsRunning > 0; }

  // The level lists; authored with the first scene (asset references under content/).
  std::vector<std::string> levelList;
  std::vector<std::string> levelMazeList;

 private:
  void OnRiruCurrent(const engine::AssetResult& operation);
  void OnRiruNext(const engine::AssetResult& operation, int level);
  void OnMazeCurrent(const engine::AssetResult& operation);
  void OnMazeNext(const engine::AssetResult& operation, int level);
  // Starts loading `list` element `index` as the current level of a mode; `finished` runs with
  // the load, then `a`. An index outside the list calls `a` at once, as a failed load would.
  void LoadCurrent(const std::vector<std::string>& list, int index, const char* mode, Callback a,
                   void (LevelManager::*finished)(const engine::AssetResult&));
  // Preloads the level after `stored` in `list` (past the last, the list's second level);
  // `finished` runs with the load and the level number it was asked for.
  void LoadNext(const std::vector<std::string>& list, int stored, int& wanted,
                void (LevelManager::*finished)(const engine::AssetResult&, int));
  // A copy of the stored level is made afresh whenever the stored number may have moved
  // without the catalogue (a win, then home; the maze alert; a level chosen; a start-over), so
  // the level after it is preloaded again unless it is already the one asked for: moving on
  // then always takes the list's next level.
  void PreloadAfterStored(int stored, int count, int wanted, void (LevelManager::*load)());
  // Takes `loaded` as a mode's next copy; the copy it replaces, never shown, is destroyed
  // unless it is the current level (just after moving on).
  template <class LevelType>
  static void ReplaceNext(engine::Ref<LevelType>& next, const engine::Ref<LevelType>& current,
                          engine::Ref<LevelType> loaded);
  // A hidden copy of a loaded level template under this object, or absent when the load failed
  // or its root carries no LevelType.
  template <class LevelType>
  engine::Ref<LevelType> InstantiateHidden(const engine::AssetResult& operation);
  void MarkLevelLoaded();

  int _currentLoadsRunning = 0;
  // The level number each mode's preload was last asked for.
  int _riruNextWanted = 0;
  int _mazeNextWanted = 0;
};

}  // namespace Controller
