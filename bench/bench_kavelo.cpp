#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "game/flow/LevelList.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/LevelRules.h"
#include "game/kavelo_mode/Line.h"
#include "game/obstacles/Monster.h"
#include "game/run/GameSession.h"

namespace {

using Controller::Stroke;
using Controller::KaveloMode::Character;
using Controller::KaveloMode::DrawerTarget;
using Controller::KaveloMode::GameController;
using Controller::KaveloMode::Level;
using Item::Obstacle::Monster;
using Clock = std::chrono::steady_clock;

constexpr double BUDGET_US = 1.0e6 / 60;
// How many times its own obstacles the crowded level holds.
constexpr int CROWD_FACTOR = 100;
// Frames after a level is put on show by when it takes strokes, as the solution scripts wait.
constexpr int FRAMES_INTO_LEVEL = 30;
constexpr int SHOW_WAIT_FRAMES = 3000;
// The scripts' usual pause between one stroke's release and the next press.
constexpr int FRAMES_BETWEEN_STROKES = 6;

// The component registrations take no loader and so run again on each call, while the validator is
// added to the given loader. A new loader therefore needs this call before it loads levels.
void RegisterContent(engine::ContentLoader& loader) {
  engine::EngineComponents::Register();
  Controller::KaveloMode::KaveloComponents::Register();
  loader.AddValidator(Controller::KaveloMode::LevelRules::PREFIX,
                      Controller::KaveloMode::LevelRules::Check);
}

// Counts the root as well: a root with two childless children gives 3.
int CountObjects(const engine::Object& root) {
  int count = 1;
  for (const auto& child : root.Children()) count += CountObjects(*child);
  return count;
}

// Every object of the loaded scenes, hidden ones included (screens, preloaded levels).
int CountSceneObjects(const engine::Engine& engine) {
  int count = 0;
  for (const auto& root : engine.Roots()) count += CountObjects(*root);
  return count;
}

// A child of the level root that is none of the pairs, their targets or the hint lines.
bool IsObstacle(const engine::Object& child) {
  return child.GetComponentsInChildren<Character>(true).empty() &&
         child.GetComponentsInChildren<DrawerTarget>(true).empty() &&
         child.GetComponentsInChildren<Controller::Line>(true).empty();
}

std::vector<engine::Object*> Obstacles(const engine::Object& level) {
  std::vector<engine::Object*> found;
  for (const auto& child : level.Children()) {
    if (IsObstacle(*child)) found.push_back(child.get());
  }
  return found;
}

int CountObstacleObjects(const engine::Object& level) {
  int count = 0;
  for (const engine::Object* obstacle : Obstacles(level)) count += CountObjects(*obstacle);
  return count;
}

struct ShippedLevel {
  int number = 0;
  std::string reference;
  int weight = 0;
};

// The shipped path level that weighs most by `weigh` (0: not a candidate); number 0 when the
// list cannot be read or none is a candidate.
ShippedLevel HeaviestLevel(const std::function<int(const engine::Object&)>& weigh,
                           std::string& error) {
  auto list = Controller::LevelList::Load(std::filesystem::path(KAVELO_CONTENT_DIR) / "levels" /
                                              "kavelo" / Controller::LevelList::FILE_NAME,
                                          error);
  ShippedLevel heaviest;
  if (!list) return heaviest;
  engine::ContentLoader loader;
  RegisterContent(loader);
  for (std::size_t i = 0; i < list->levels.size(); ++i) {
    engine::ContentResult loaded = loader.LoadTemplate(list->levels[i]);
    if (!loaded.root) continue;
    int weight = weigh(*loaded.root);
    if (weight > heaviest.weight) heaviest = {static_cast<int>(i) + 1, list->levels[i], weight};
  }
  if (heaviest.number == 0) error = "no shipped level fits";
  return heaviest;
}

int ObjectWeight(const engine::Object& level) {
  return CountObjects(level);
}

// The whole game as the program runs it headless, started at one path level: the first
// scene, then the game scene with its HUD, level select, result screens and the catalogue's
// preloaded copies, all driven through the real pointer.
class PathGame {
 public:
  explicit PathGame(int levelNumber)
      : _data(std::filesystem::temp_directory_path() /
              ("kavelo-bench-kavelo-" + std::to_string(getpid()))) {
    engine::Log::SetEnabled(false);
    Run::ProgramOptions options;
    options.headless = true;
    options.level = levelNumber;
    options.seed = 7;
    options.dataDir = _data.string();
    _session = Run::GameSession::Create(options, problem);
    if (_session) WaitForNewLevel(0);
  }
  ~PathGame() {
    if (_session) _session->Finish();
    _session.reset();
    std::filesystem::remove_all(_data);
    engine::Log::SetEnabled(true);
  }
  PathGame(const PathGame&) = delete;
  PathGame& operator=(const PathGame&) = delete;

  engine::Engine& Engine() { return _session->GetEngine(); }
  void Frame() { _session->Frame(engine::Time::HEADLESS_DELTA_TIME); }
  [[nodiscard]] Level* CurrentLevel() const {
    GameController* controller = GameController::Instance();
    return controller ? controller->currentLevel.Get() : nullptr;
  }

  void Press(engine::Vec2 world) { Point(engine::Input::PointerEvent::Down, world); }
  void Move(engine::Vec2 world) { Point(engine::Input::PointerEvent::Move, world); }
  void Release(engine::Vec2 world) {
    Point(engine::Input::PointerEvent::Up, world);
    for (int i = 0; i < FRAMES_BETWEEN_STROKES; ++i) Frame();
  }
  void Draw(const Stroke& stroke) {
    Press(stroke.points.front());
    for (std::size_t i = 1; i < stroke.points.size(); ++i) Move(stroke.points[i]);
    Release(stroke.points.back());
  }

  // What the replay button does behind its fade, then the fresh copy of the level on show.
  void Replay() {
    GameController* controller = GameController::Instance();
    if (!controller || !controller->currentLevel) {
      problem = "no level to replay";
      return;
    }
    std::uint64_t leaving = controller->currentLevel->GetObject().Id();
    controller->CancelAll();
    controller->LoadLevel(true);
    WaitForNewLevel(leaving);
  }

  std::string problem;

 private:
  void Point(engine::Input::PointerEvent event, engine::Vec2 world) {
    if (engine::Camera* camera = engine::Camera::Main(Engine())) {
      Engine().GetInput().QueuePointer(event, camera->WorldToScreen(world));
    }
    Frame();
  }

  // Object ids, unlike addresses, are never reused.
  void WaitForNewLevel(std::uint64_t leaving) {
    int shown = 0;
    for (int i = 0; i < SHOW_WAIT_FRAMES && shown < FRAMES_INTO_LEVEL; ++i) {
      Frame();
      Level* level = CurrentLevel();
      if (level && level->GetObject().Id() != leaving) ++shown;
    }
    if (shown < FRAMES_INTO_LEVEL) problem = "the level never came on show";
  }

  std::filesystem::path _data;
  std::unique_ptr<Run::GameSession> _session;
};

// Empty while the attempt is under way with every character walking; else what is not.
std::string WalkProblem(const Level& level) {
  GameController* controller = GameController::Instance();
  if (!level.execute) return "the solution did not start the walk";
  if (!controller || controller->state != GameController::State::Start) return "the attempt ended";
  for (const auto& character : level.cList) {
    if (!character || !character->moving || character->Done() || character->Lost()) {
      return "a character is not walking";
    }
  }
  return {};
}

// One frame of the game, timed. Kept out of line so that a profiler can collect the timed frames
// alone: valgrind --tool=callgrind --toggle-collect='*TimedFrame*'.
[[gnu::noinline]] Clock::duration TimedFrame(PathGame& game) {
  Clock::time_point before = Clock::now();
  game.Frame();
  return Clock::now() - before;
}

void ReportPerFrame(benchmark::State& state, Clock::duration measured, long frames) {
  double perFrame =
      frames ? std::chrono::duration<double, std::micro>(measured).count() / frames : 0;
  state.counters["frame_us"] = perFrame;
  state.counters["budget_pct"] = 100 * perFrame / BUDGET_US;
}

// Frames of the walk before the first arrival: everyone walks a path in its own `baseRange`
// seconds, and the last arrival wins (which locks the HUD's replay).
long FramesBeforeArrival(const Level& level) {
  float shortest = 0;
  for (const auto& character : level.cList) {
    if (character && (shortest == 0 || character->baseRange < shortest)) {
      shortest = character->baseRange;
    }
  }
  return static_cast<long>(shortest / engine::Time::HEADLESS_DELTA_TIME) - 2;
}

// The full game scene with the pairs of the heaviest level walking their solution at their own
// speed, monsters chasing as they do: only frames of the walk are timed. Before anyone arrives,
// or when a monster or a beam ends the walk, the HUD's replay is tapped and the solution drawn
// again, untimed.
void BM_FrameOfHeaviestLevelWalking(benchmark::State& state) {
  std::string error;
  ShippedLevel chosen = HeaviestLevel(ObjectWeight, error);
  if (chosen.number == 0) {
    state.SkipWithError(error.c_str());
    return;
  }
  PathGame game(chosen.number);
  long walked = 0;
  auto walk = [&game, &walked]() -> std::string {
    Level* level = game.CurrentLevel();
    if (!level) return "no level on show";
    const std::vector<Stroke> solution = level->solution;
    for (const Stroke& stroke : solution) game.Draw(stroke);
    walked = FRAMES_BETWEEN_STROKES;
    return WalkProblem(*level);
  };
  std::string problem = game.problem.empty() ? walk() : game.problem;
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  Clock::duration measured{};
  long frames = 0;
  for (auto _ : state) {
    Level& level = *game.CurrentLevel();
    if (walked >= FramesBeforeArrival(level) || !WalkProblem(level).empty()) {
      state.PauseTiming();
      game.Replay();
      problem = game.problem.empty() ? walk() : game.problem;
      state.ResumeTiming();
      if (!problem.empty()) {
        state.SkipWithError(("walking again: " + problem).c_str());
        return;
      }
    }
    measured += TimedFrame(game);
    ++frames;
    ++walked;
  }
  ReportPerFrame(state, measured, frames);
  Level& level = *game.CurrentLevel();
  state.SetLabel("level " + std::to_string(chosen.number) + ", " +
                 std::to_string(CountObjects(level.GetObject())) + " objects, " +
                 std::to_string(level.cList.size()) + " walking, " +
                 std::to_string(level.GetObject().GetComponentsInChildren<Monster>().size()) +
                 " monsters; " + std::to_string(CountSceneObjects(game.Engine())) +
                 " objects in the scene");
}

BENCHMARK(BM_FrameOfHeaviestLevelWalking)->Unit(benchmark::kMicrosecond);

// The obstacles of `level` as one detached tree, for copying in tiles; references between them
// stay inside the tree, so a copied switch works its own copied beam.
std::shared_ptr<engine::Object> ObstacleTile(const std::string& reference, std::string& error) {
  engine::ContentLoader loader;
  RegisterContent(loader);
  engine::ContentResult loaded = loader.LoadTemplate(reference);
  if (!loaded.root) {
    error = loaded.message;
    return nullptr;
  }
  std::shared_ptr<engine::Object> tile = engine::Object::CreateTemplate("ObstacleTile");
  for (engine::Object* obstacle : Obstacles(*loaded.root)) obstacle->SetParent(tile.get(), false);
  return tile;
}

// Copies of the obstacles until the level holds `factor` times its own. Spread: one per cell of
// a square grid of level-sized cells centred on the level, so that the copies lie away from the
// stroke. Dense: every copy on the level's own obstacles, so that the stroke's searches meet all
// of them (the solution's strokes pass the originals, so they pass the copies too).
void CrowdLevel(engine::Engine& engine, Level& level, const engine::Object& tile, int factor,
                bool dense) {
  constexpr engine::Vec2 CELL{12, 22};
  int side = 1;
  while (side * side < factor) ++side;
  int placed = 1;
  for (int row = 0; row < side && placed < factor; ++row) {
    for (int column = 0; column < side && placed < factor; ++column) {
      engine::Vec2 cell{static_cast<float>(column - side / 2), static_cast<float>(row - side / 2)};
      if (!dense && cell.x == 0 && cell.y == 0) continue;
      engine::Vec2 offset =
          dense ? engine::Vec2{0, 0} : engine::Vec2{cell.x * CELL.x, cell.y * CELL.y};
      engine::Object* copy =
          engine.Instantiate(tile, &level.GetObject(), level.GetObject().Position() + offset);
      // Each copied obstacle becomes a child of the level, as the shipped ones are.
      for (const auto& obstacle : std::vector(copy->Children())) {
        obstacle->SetParent(&level.GetObject());
      }
      copy->Destroy();
      ++placed;
    }
  }
}

// A frame while a path is being drawn, the pointer moving, on the most crowded shipped level
// with its obstacles copied until it holds `range(0)` times as many (spread around it, or with
// `range(1)` dense on its own), in the full game scene: the first pair's stroke is drawn up to
// its middle (never reaching a target), released, and drawn again.
void BM_PathFrameOnCrowdedLevel(benchmark::State& state) {
  std::string error;
  ShippedLevel chosen = HeaviestLevel(CountObstacleObjects, error);
  std::shared_ptr<engine::Object> tile =
      chosen.number ? ObstacleTile(chosen.reference, error) : nullptr;
  if (!tile) {
    state.SkipWithError(error.c_str());
    return;
  }
  PathGame game(chosen.number);
  Level* level = game.CurrentLevel();
  if (!game.problem.empty() || !level || level->solution.empty()) {
    state.SkipWithError(game.problem.empty() ? "no level with a solution" : game.problem.c_str());
    return;
  }
  const int factor = static_cast<int>(state.range(0));
  const bool dense = state.range(1) != 0;
  CrowdLevel(game.Engine(), *level, *tile, factor, dense);
  for (int i = 0; i < FRAMES_INTO_LEVEL; ++i) game.Frame();
  const std::vector<engine::Vec2> points = level->solution.front().points;
  const std::size_t half = std::max<std::size_t>(2, points.size() / 2);
  engine::Camera* camera = engine::Camera::Main(game.Engine());
  std::size_t next = 0;
  Clock::duration measured{};
  long frames = 0;
  for (auto _ : state) {
    if (next == 0 || next == half) {
      state.PauseTiming();
      if (next == half) game.Release(points[half - 1]);
      game.Press(points.front());
      next = 1;
      state.ResumeTiming();
    }
    game.Engine().GetInput().QueuePointer(engine::Input::PointerEvent::Move,
                                          camera->WorldToScreen(points[next++]));
    measured += TimedFrame(game);
    ++frames;
  }
  ReportPerFrame(state, measured, frames);
  bool drawing = std::any_of(level->cList.begin(), level->cList.end(), [](const auto& c) {
    return c && c->currentLine && c->currentLine->PositionCount() > 1 && !c->hitWall;
  });
  if (!drawing) {
    state.SkipWithError("the stroke drew no path");
    return;
  }
  state.SetLabel("level " + std::to_string(chosen.number) + " x" + std::to_string(factor) +
                 (dense ? " dense, " : ", ") +
                 std::to_string(CountObstacleObjects(level->GetObject())) + " obstacle objects, " +
                 std::to_string(CountObjects(level->GetObject())) + " objects, " +
                 std::to_string(CountSceneObjects(game.Engine())) + " in the scene");
}

// As shipped, for comparison, and crowded a hundredfold, spread and dense (bench/targets).
BENCHMARK(BM_PathFrameOnCrowdedLevel)
    ->Args({1, 0})
    ->Args({CROWD_FACTOR, 0})
    ->Args({CROWD_FACTOR, 1})
    ->Unit(benchmark::kMicrosecond);

// Reading and parsing the level (the loader's worker-thread half), building its template with
// nothing cached (the main-thread half) and copying it into a scene, as the catalogue does for
// the level after the current one. The counters split the time between the three.
void BM_LoadHeaviestLevel(benchmark::State& state) {
  std::string error;
  ShippedLevel chosen = HeaviestLevel(ObjectWeight, error);
  if (chosen.number == 0) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Log::SetEnabled(false);
  engine::Engine engine;
  Clock::duration reading{};
  Clock::duration building{};
  Clock::duration copying{};
  for (auto _ : state) {
    engine::ContentLoader loader;
    RegisterContent(loader);
    Clock::time_point started = Clock::now();
    engine::ContentLoader::Documents documents =
        engine::ContentLoader::ReadWithTemplates(loader.ContentRoot(), chosen.reference);
    Clock::time_point read = Clock::now();
    engine::ContentResult loaded = loader.BuildTemplate(documents.at(chosen.reference), documents);
    Clock::time_point built = Clock::now();
    if (!loaded.root) {
      state.SkipWithError(loaded.message.c_str());
      break;
    }
    engine::Object* copy = engine.Instantiate(*loaded.root, nullptr);
    Clock::time_point copied = Clock::now();
    reading += read - started;
    building += built - read;
    copying += copied - built;
    state.PauseTiming();
    copy->Destroy();
    engine.RunFrames(1);
    state.ResumeTiming();
  }
  engine::Log::SetEnabled(true);
  auto perLoad = [&state](Clock::duration total) {
    return std::chrono::duration<double, std::micro>(total).count() /
           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  };
  state.counters["read_parse_us"] = perLoad(reading);
  state.counters["build_us"] = perLoad(building);
  state.counters["instantiate_us"] = perLoad(copying);
  state.SetLabel(chosen.reference + ", " + std::to_string(chosen.weight) + " objects");
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
