#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/LevelList.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/maze_mode/GameController.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeComponents.h"
#include "game/maze_mode/MazeLevelRules.h"
#include "game/maze_mode/Scanner.h"
#include "game/run/GameSession.h"

namespace {

using Controller::MazeMode::CharacterScanner;
using Controller::MazeMode::GameController;
using Clock = std::chrono::steady_clock;

constexpr double BUDGET_US = 1.0e6 / 60;
// Frames after the maze opens by when the level is on show and the character takes presses.
constexpr int FRAMES_INTO_LEVEL = 60;
constexpr int READY_WAIT_FRAMES = 600;
constexpr int SETTLE_FRAMES = 3;

int CountObjects(const engine::Object& root) {
  int count = 1;
  for (const auto& child : root.Children()) count += CountObjects(*child);
  return count;
}

// The shipped maze level with the most objects: its number (from 1) and object count.
std::pair<int, int> HeaviestMazeLevel(std::string& error) {
  auto list = Controller::LevelList::Load(std::filesystem::path(KAVELO_CONTENT_DIR) / "levels" /
                                              "maze" / Controller::LevelList::FILE_NAME,
                                          error);
  std::pair<int, int> heaviest{0, 0};
  if (!list) return heaviest;
  engine::EngineComponents::Register();
  Controller::MazeMode::MazeComponents::Register();
  engine::ContentLoader loader;
  for (std::size_t i = 0; i < list->levels.size(); ++i) {
    engine::ContentResult loaded = loader.LoadTemplate(list->levels[i]);
    if (!loaded.root) continue;
    int objects = CountObjects(*loaded.root);
    if (objects > heaviest.second) heaviest = {static_cast<int>(i) + 1, objects};
  }
  if (heaviest.first == 0) error = "no maze level loads";
  return heaviest;
}

// The whole game (HUD, controller, the maze level as the catalogue loads it) with its character
// walking its first winning drag at its own speed, frame after frame: the scanner's overlaps
// and sight rays, the contact checks, the tween and the light move every frame. When a walk
// ends the character is put back where the drag began and the drag is made again, untimed.
void BM_MazeFrameWhileWalking(benchmark::State& state) {
  std::string error;
  auto [levelNumber, objects] = HeaviestMazeLevel(error);
  if (levelNumber == 0) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("kavelo-bench-maze-" + std::to_string(getpid()));
  Run::ProgramOptions options;
  options.headless = true;
  options.mode = Controller::ModeType::Labyro;
  options.level = levelNumber;
  options.seed = 7;
  options.dataDir = data.string();
  std::unique_ptr<Run::GameSession> session = Run::GameSession::Create(options, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine& engine = session->GetEngine();
  auto frame = [&session] { session->Frame(engine::Time::HEADLESS_DELTA_TIME); };
  for (int shown = 0, i = 0; i < 3000 && shown < FRAMES_INTO_LEVEL; ++i) {
    frame();
    if (engine.ActiveSceneName() == "maze") ++shown;
  }
  GameController* controller = GameController::Instance();
  CharacterScanner* character = engine.FindComponent<CharacterScanner>();
  engine::Camera* camera = engine::Camera::Main(engine);
  if (!controller || !controller->currentLevel || !character || !camera ||
      controller->currentLevel->solution.empty()) {
    state.SkipWithError("the maze level is not on show");
    return;
  }
  const Controller::Stroke stroke = controller->currentLevel->solution.front();
  engine::Vec2 start = character->GetObject().Position();
  auto walk = [&] {
    character->GetObject().SetPosition(start);
    // Its collider follows at the next fixed step; the press must find it there.
    for (int i = 0; i < READY_WAIT_FRAMES && (i < SETTLE_FRAMES || !character->canPress); ++i) {
      frame();
    }
    engine::Input& input = engine.GetInput();
    for (std::size_t i = 0; i < stroke.points.size(); ++i) {
      input.QueuePointer(
          i == 0 ? engine::Input::PointerEvent::Down : engine::Input::PointerEvent::Move,
          camera->WorldToScreen(stroke.points[i]));
      frame();
    }
    input.QueuePointer(engine::Input::PointerEvent::Up,
                       camera->WorldToScreen(stroke.points.back()));
    frame();
  };
  auto walking = [&] { return engine.Tweens().IsActive(character->Tween); };
  walk();
  if (!walking()) {
    state.SkipWithError("the first drag did not start a walk");
    return;
  }
  Clock::duration measured{};
  long frames = 0;
  for (auto _ : state) {
    if (!walking()) {
      state.PauseTiming();
      walk();
      state.ResumeTiming();
      if (!walking() || character->death || character->won) {
        state.SkipWithError("the walk could not be made again");
        break;
      }
    }
    Clock::time_point before = Clock::now();
    frame();
    measured += Clock::now() - before;
    ++frames;
  }
  double perFrame =
      frames ? std::chrono::duration<double, std::micro>(measured).count() / frames : 0;
  state.counters["frame_us"] = perFrame;
  state.counters["budget_pct"] = 100 * perFrame / BUDGET_US;
  state.SetLabel("maze level " + std::to_string(levelNumber) + ", " + std::to_string(objects) +
                 " objects");
  session->Finish();
  session.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_MazeFrameWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
