/*
 * Times whole engine frames of a shipped level while its characters walk and its monsters chase,
 * and separately the stages of loading a level. Both first load the listed levels and pick the one
 * with the most objects. WalkingFrame then builds a PathScene around it, replays the level's own
 * solution through the pointer and measures once everybody is moving. The scene is checked before
 * and after the timed loop, so a run whose attempt ended is reported as skipped instead of as a
 * misleadingly quick one.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "game/core/ViewPortHandler.h"
#include "game/flow/LevelList.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/Drawer.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Layers.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/LevelRules.h"
#include "game/obstacles/Monster.h"
#include "game/scenes/GameSceneBuilder.h"

namespace {

using Controller::Stroke;
using Controller::KaveloMode::Character;
using Controller::KaveloMode::GameController;
using Controller::KaveloMode::Layers;
using Controller::KaveloMode::Level;
using Item::Obstacle::Monster;
using Scenes::GameSceneBuilder;

constexpr double BUDGET_MS = 1000.0 / 60;
// Long enough that nobody arrives or is caught while the benchmark runs (minutes of game time).
constexpr float LONG_WALK_SECONDS = 1.0e6f;
constexpr float SLOW_CHASE_SPEED = 1.0e-4f;
// Frames left to run after a stroke's release, before the next stroke presses down.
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

struct ShippedLevel {
  std::string reference;
  int objects = 0;
};

// The shipped path level with the most objects among those `keep` accepts; empty reference
// when the list cannot be read or none is accepted.
ShippedLevel HeaviestLevel(const std::function<bool(const engine::Object&)>& keep,
                           std::string& error) {
  auto list = Controller::LevelList::Load(std::filesystem::path(KAVELO_CONTENT_DIR) / "levels" /
                                              "kavelo" / Controller::LevelList::FILE_NAME,
                                          error);
  ShippedLevel heaviest;
  // The error text is the one Load has filled in.
  if (!list) return heaviest;
  engine::ContentLoader loader;
  RegisterContent(loader);
  for (const std::string& reference : list->levels) {
    engine::ContentResult loaded = loader.LoadTemplate(reference);
    // A level that fails to load or that `keep` refuses is passed over without stopping the
    // search.
    if (!loaded.root || !keep(*loaded.root)) continue;
    int objects = CountObjects(*loaded.root);
    // Strictly greater, so the earlier level wins a tie: of 120, 150 and 150 objects the second is
    // chosen.
    if (objects > heaviest.objects) heaviest = {reference, objects};
  }
  if (heaviest.reference.empty()) error = "no shipped level fits";
  return heaviest;
}

bool AnyLevel(const engine::Object&) {
  return true;
}

// Looks at the loaded template, before any scene has been built from it.
bool HasMonster(const engine::Object& root) {
  return !root.GetComponentsInChildren<Monster>(true).empty();
}

// The game scene's play area as the game builds it (camera, controller, drawer with the real
// line prefabs) around one shipped level, driven through the real pointer.
class PathScene {
 public:
  // On a failure this sets `problem` and returns early with `level` still null, so the caller must
  // test `problem` before using anything else.
  explicit PathScene(const std::string& levelReference) {
    // The switch is global, so logging stays off for the scene's whole life, also after an early
    // return; the destructor turns it on again.
    engine::Log::SetEnabled(false);
    RegisterContent(engine.Assets().Content());
    std::string error;
    // Has to come before BuildController, which takes its prefabs from the content cache.
    if (!GameSceneBuilder::Prepare(engine, error)) {
      problem = error;
      return;
    }
    engine::Object* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_TAG);
    camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<Controller::ViewPortHandler>();
    BuildController();
    engine::AssetResult loaded = engine.Assets().LoadNow(levelReference);
    if (!loaded.Succeeded()) {
      problem = loaded.message;
      return;
    }
    // The Level component is looked up on the copy's root object, and the pointer stays owned by
    // the engine.
    level = engine.Instantiate(*loaded.asset, nullptr)->GetComponent<Level>();
    // Gives the new objects a frame of their own before the controller is told about the level.
    engine.RunFrames(1);
    controller->currentLevel = engine::Ref<Level>(level);
  }
  ~PathScene() { engine::Log::SetEnabled(true); }

  // Each character walks for a very long time and each monster crawls, so that the frames
  // after the strokes all look alike: everybody walking, every monster chasing.
  void SlowEveryoneDown() {
    for (Character* character : level->GetObject().GetComponentsInChildren<Character>(true)) {
      // At 60 frames a second, a million seconds would be 60 million frames.
      character->baseRange = LONG_WALK_SECONDS;
    }
    for (Monster* monster : Monsters()) monster->speed = SLOW_CHASE_SPEED;
  }

  // Plays a stroke as a press at its first point, a move to each further point and a release at
  // the last, so it needs at least one point. A stroke of 20 points takes 20 frames and 6 more
  // after the release.
  void Draw(const Stroke& stroke) {
    engine::Input& input = engine.GetInput();
    for (std::size_t i = 0; i < stroke.points.size(); ++i) {
      // The pointer works in screen positions while strokes are stored in world ones, so the
      // camera converts them.
      input.QueuePointer(
          i == 0 ? engine::Input::PointerEvent::Down : engine::Input::PointerEvent::Move,
          camera->WorldToScreen(stroke.points[i]));
      // One frame per point, so that the game handles each position by itself.
      engine.RunFrames(1);
    }
    input.QueuePointer(engine::Input::PointerEvent::Up,
                       camera->WorldToScreen(stroke.points.back()));
    engine.RunFrames(FRAMES_BETWEEN_STROKES);
  }

  // Past every monster's authored delay, so that all of them have picked whom to chase.
  void WaitForTheChase() {
    float longest = 0;
    for (Monster* monster : Monsters()) longest = std::max(longest, monster->delay);
    // Half a second beyond the longest delay, at 60 frames a second: a delay of 2 gives 150
    // frames, and a level without monsters waits 30.
    engine.RunFrames(static_cast<int>((longest + 0.5f) * 60));
  }

  // Searches the level again on each call, so it belongs outside the timed loop.
  [[nodiscard]] std::vector<Monster*> Monsters() const {
    return level->GetObject().GetComponentsInChildren<Monster>(true);
  }

  // Empty while the attempt is under way with every character walking and every monster
  // chasing; else what is not.
  [[nodiscard]] std::string WalkProblem() const {
    if (!level->execute) return "the solution did not start the walk";
    if (controller->state != GameController::State::Start) return "the attempt ended";
    for (const auto& character : level->cList) {
      // The reference is tested first because the checks after it go through it.
      if (!character || !character->moving || character->Done() || character->Lost()) {
        return "a character is not walking";
      }
    }
    for (Monster* monster : Monsters()) {
      if (!monster->Chased()) return "a monster is not chasing";
    }
    return {};
  }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  GameController* controller = nullptr;
  Level* level = nullptr;
  std::string problem;

 private:
  // Wires up by hand what drawing strokes needs: the controller and the drawer on one object, the
  // two line prefabs, the layer masks and the fight prefab.
  void BuildController() {
    engine::Object* object = engine.CreateObject("GameController");
    controller = object->AddComponent<GameController>();
    auto* drawer = object->AddComponent<Controller::KaveloMode::Drawer>();
    auto prefab = [this](const char* reference) {
      return engine::Ref<engine::Object>(engine.Assets().Content().Cached(reference));
    };
    drawer->lineTemplate = prefab(GameSceneBuilder::LINE_PREFAB);
    drawer->redLineTemplate = prefab(GameSceneBuilder::RED_LINE_PREFAB);
    // Each mask holds a single layer, so characters, targets and walls can be looked for
    // separately.
    drawer->lMask = Layers::Mask(Layers::CHARACTER);
    drawer->targetMask = Layers::Mask(Layers::TARGET);
    drawer->wallMask = Layers::Mask(Layers::WALL);
    controller->fightAnim = prefab(GameSceneBuilder::FIGHT_PREFAB);
  }
};

using Clock = std::chrono::steady_clock;

// Converts to floating point, so fractions of a microsecond are kept.
double Microseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

// Plain numbers for the report: microseconds per frame and the share of a 60 Hz frame.
void ReportPerFrame(benchmark::State& state, Clock::duration measured) {
  // For example, 600 frames in 300,000 µs are 500 µs each, which is 3% of the budget of about
  // 16,667 µs. The division needs at least one iteration, so call this after the timed loop.
  double perFrame = Microseconds(measured) / static_cast<double>(state.iterations());
  state.counters["frame_us"] = perFrame;
  state.counters["budget_pct"] = 100 * perFrame / (BUDGET_MS * 1000);
}

// Does all setup and checking outside the timed loop, and reports a failure by skipping with its
// message. `keep` narrows down the levels to choose from.
void WalkingFrame(benchmark::State& state, bool (*keep)(const engine::Object&)) {
  std::string error;
  ShippedLevel chosen = HeaviestLevel(keep, error);
  if (chosen.reference.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  PathScene scene(chosen.reference);
  if (!scene.problem.empty()) {
    state.SkipWithError(scene.problem.c_str());
    return;
  }
  // Must come before the strokes, because drawing the solution is what starts the walk.
  scene.SlowEveryoneDown();
  for (const Stroke& stroke : scene.level->solution) scene.Draw(stroke);
  scene.WaitForTheChase();
  std::string before = scene.WalkProblem();
  // Without this check, a solution that did not start the walk would be timed as an idle level.
  if (!before.empty()) {
    state.SkipWithError(before.c_str());
    return;
  }
  Clock::time_point started = Clock::now();
  for (auto _ : state) scene.engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
  Clock::duration measured = Clock::now() - started;
  // Checked again because an attempt that ended partway would mix frames of another kind into the
  // average.
  std::string after = scene.WalkProblem();
  if (!after.empty()) {
    state.SkipWithError(("while measuring, " + after).c_str());
    return;
  }
  ReportPerFrame(state, measured);
  state.SetLabel(chosen.reference + ", " + std::to_string(chosen.objects) + " objects, " +
                 std::to_string(scene.level->cList.size()) + " walking, " +
                 std::to_string(scene.Monsters().size()) + " chasing");
}

void BM_FrameOfHeaviestLevelWalking(benchmark::State& state) {
  // Accepts any level, so the object count alone decides.
  WalkingFrame(state, AnyLevel);
}
BENCHMARK(BM_FrameOfHeaviestLevelWalking)->Unit(benchmark::kMicrosecond);

void BM_FrameOfHeaviestMonsterLevelWalking(benchmark::State& state) {
  WalkingFrame(state, HasMonster);
}
BENCHMARK(BM_FrameOfHeaviestMonsterLevelWalking)->Unit(benchmark::kMicrosecond);

// Reading and parsing the level (the loader's worker-thread half), building its template with
// nothing cached (the main-thread half) and copying it into a scene, as the catalogue does for
// the level after the current one. The counters split the time between the three.
void BM_LoadHeaviestLevel(benchmark::State& state) {
  std::string error;
  ShippedLevel chosen = HeaviestLevel(AnyLevel, error);
  if (chosen.reference.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Log::SetEnabled(false);
  // One engine serves all iterations, while the loader is made anew in each.
  engine::Engine engine;
  Clock::duration reading{};
  Clock::duration building{};
  Clock::duration copying{};
  for (auto _ : state) {
    // A new loader has nothing cached from the previous iteration. Creating and registering it
    // lies before the first time stamp, so that cost is in the benchmark's own time but in none of
    // the three counters.
    engine::ContentLoader loader;
    RegisterContent(loader);
    Clock::time_point started = Clock::now();
    engine::ContentLoader::Documents documents =
        engine::ContentLoader::ReadWithTemplates(loader.ContentRoot(), chosen.reference);
    Clock::time_point read = Clock::now();
    // Takes the documents already read, so the two stages can be timed apart.
    engine::ContentResult loaded = loader.BuildTemplate(documents.at(chosen.reference), documents);
    Clock::time_point built = Clock::now();
    if (!loaded.root) {
      state.SkipWithError(loaded.message.c_str());
      // Leaves the loop instead of returning, so that logging is still switched on again below.
      break;
    }
    engine::Object* copy = engine.Instantiate(*loaded.root, nullptr);
    Clock::time_point copied = Clock::now();
    // Neighbouring stages share a time stamp, so the three sums together cover everything from
    // `started` to `copied`.
    reading += read - started;
    building += built - read;
    copying += copied - built;
    state.PauseTiming();
    // The frame after Destroy lets the engine dispose of the copy, so copies do not pile up over
    // the iterations. Timing is paused so that this cleanup is not counted.
    copy->Destroy();
    engine.RunFrames(1);
    state.ResumeTiming();
  }
  engine::Log::SetEnabled(true);
  auto perLoad = [&state](Clock::duration total) {
    return Microseconds(total) /
           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  };
  state.counters["read_parse_us"] = perLoad(reading);
  state.counters["build_us"] = perLoad(building);
  state.counters["instantiate_us"] = perLoad(copying);
  state.SetLabel(chosen.reference + ", " + std::to_string(chosen.objects) + " objects");
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
