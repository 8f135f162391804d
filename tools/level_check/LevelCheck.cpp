#include "tools/level_check/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <sstream>

#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/flow/LevelList.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/LevelRules.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/maze_mode/GameController.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeComponents.h"
#include "game/maze_mode/MazeLevelRules.h"
#include "game/services/HandleAnalytics.h"

namespace Tools {

namespace {

using Controller::ModeType;
using Controller::Stroke;
using KaveloController = Controller::KaveloMode::GameController;
using MazeController = Controller::MazeMode::GameController;

// The first launch opens the level after the loading screen; a level is decided well within
// this many frames after its last stroke (the longest walks last a few seconds).
constexpr int FRAME_LIMIT = 4000;
// Strokes that name no wait start this long after the level is shown, and follow each other
// with a short pause, as a player's would.
constexpr int FRAMES_BEFORE_FIRST_STROKE = 30;
constexpr int FRAMES_BETWEEN_STROKES = 6;
// Both modes' controllers log LEVEL_PLAY and show the level this many frames later.
const int LEVEL_SHOWN_FRAMES =
    static_cast<int>(std::lround(KaveloController::LOAD_DELAY / engine::Time::HEADLESS_DELTA_TIME));

// The maze levels a straight drag at the partner may win: the first teaches dragging itself.
constexpr int STRAIGHT_WINS_UP_TO = 2;
// A straight-dragging player gives up after this many drags; a finger covers this much a frame.
constexpr int STRAIGHT_DRAGS = 4;
constexpr float STRAIGHT_STEP = 0.2F;

const char* ModeFolder(ModeType mode) {
  return mode == ModeType::Labyro ? "maze" : "kavelo";
}

Run::Script ScriptFor(const std::vector<Stroke>& strokes) {
  Run::Script script;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    Run::ScriptStep step;
    step.kind = Run::ScriptStep::Kind::Stroke;
    step.points = strokes[i].points;
    int wait = strokes[i].wait;
    if (i == 0) {
      step.anchor = Run::ScriptStep::Anchor::Event;
      step.anchorName = PluginManager::HandleAnalytics::LEVEL_PLAY;
      step.frame = wait > 0 ? LEVEL_SHOWN_FRAMES + wait : FRAMES_BEFORE_FIRST_STROKE;
    } else {
      step.frame = wait > 0 ? wait : FRAMES_BETWEEN_STROKES;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

// A drag from `from` straight to `to`, a point every STRAIGHT_STEP, pressed on the next frame.
Run::Script StraightDrag(engine::Vec2 from, engine::Vec2 to) {
  Run::ScriptStep step;
  step.kind = Run::ScriptStep::Kind::Stroke;
  int count = std::max(1, static_cast<int>(std::ceil((to - from).Length() / STRAIGHT_STEP)));
  for (int i = 0; i <= count; ++i) {
    step.points.push_back(from + (to - from) * (static_cast<float>(i) / count));
  }
  Run::Script script;
  script.steps.push_back(std::move(step));
  return script;
}

// Frames the strokes take from the first press: their waits, one frame a point, the releases.
int StrokeFrames(const std::vector<Stroke>& strokes) {
  return std::accumulate(strokes.begin(), strokes.end(), 0, [](int sum, const Stroke& s) {
    return sum + std::max(s.wait, FRAMES_BETWEEN_STROKES) + static_cast<int>(s.points.size()) + 1;
  });
}

// The strokes on the root of a level of the mode whose root carries `LevelType`.
template <class LevelType>
bool StrokesOf(const engine::Object& root, std::vector<Stroke>& solution,
               std::vector<Stroke>& failure) {
  const auto* level = root.GetComponent<LevelType>();
  if (!level) return false;
  solution = level->solution;
  failure = level->failure;
  return true;
}

// Reports whether the mode's controller won, on each outcome, until the returned call stops it.
template <class ModeController>
std::function<void()> WatchOutcome(const std::function<void(bool won)>& decided) {
  auto token = ModeController::onOutcome.Add([decided](typename ModeController::State state) {
    decided(state == ModeController::State::Win);
  });
  return [token] { ModeController::onOutcome.Remove(token); };
}

std::string TwoDigits(int number) {
  std::ostringstream out;
  out << std::setw(2) << std::setfill('0') << number;
  return out.str();
}

}  // namespace

std::optional<LevelCheck::Strokes> LevelCheck::ReadLevel(const std::string& reference,
                                                         std::string& error) const {
  engine::Engine engine;
  engine::EngineComponents::Register();
  Core::RegisterCoreComponents();
  Controller::KaveloMode::KaveloComponents::Register();
  Controller::MazeMode::MazeComponents::Register();
  engine.Assets().AddValidator(Controller::KaveloMode::LevelRules::PREFIX,
                               Controller::KaveloMode::LevelRules::Check);
  engine.Assets().AddValidator(Controller::MazeMode::MazeLevelRules::PREFIX,
                               Controller::MazeMode::MazeLevelRules::Check);
  engine::AssetResult loaded = engine.Assets().LoadNow(reference);
  if (!loaded.Succeeded()) {
    error = loaded.message;
    return std::nullopt;
  }
  Strokes strokes;
  bool found = _mode == ModeType::Labyro ? StrokesOf<Controller::MazeMode::Level>(
                                               *loaded.asset, strokes.solution, strokes.failure)
                                         : StrokesOf<Controller::KaveloMode::Level>(
                                               *loaded.asset, strokes.solution, strokes.failure);
  if (!found) {
    error = reference + ": not a " + ModeFolder(_mode) + " level";
    return std::nullopt;
  }
  if (strokes.solution.empty()) {
    error = reference + ": no solution";
    return std::nullopt;
  }
  return strokes;
}

LevelCheck::Outcome LevelCheck::Played(
    int number, const std::function<void(Run::GameSession&, const Outcome&)>& play) {
  Outcome outcome;
  Run::ProgramOptions options;
  options.headless = true;
  options.level = number;
  options.mode = _mode;
  options.seed = 1;
  options.dataDir = (_scratch / ("run" + std::to_string(++_runs))).string();
  std::string error;
  auto session = Run::GameSession::Create(options, error);
  if (!session) {
    outcome.problem = error;
    return outcome;
  }
  auto decided = [&](bool won) {
    if (outcome.decided) return;
    outcome.decided = true;
    outcome.won = won;
    outcome.frame = session->GetEngine().GetTime().FrameCount();
  };
  auto stopWatching = _mode == ModeType::Labyro ? WatchOutcome<MazeController>(decided)
                                                : WatchOutcome<KaveloController>(decided);
  play(*session, outcome);
  stopWatching();
  if (session->Finish() != 0) outcome.problem = "the strokes could not be played";
  return outcome;
}

LevelCheck::Outcome LevelCheck::Play(int number, const std::vector<Stroke>& strokes) {
  return Played(number, [&strokes](Run::GameSession& session, const Outcome& outcome) {
    session.Play(ScriptFor(strokes));
    int limit = FRAME_LIMIT + StrokeFrames(strokes);
    for (int frame = 0; frame < limit && !outcome.decided; ++frame) {
      session.Frame(engine::Time::HEADLESS_DELTA_TIME);
    }
  });
}

LevelCheck::Outcome LevelCheck::DragStraight(int number) {
  return Played(number, [](Run::GameSession& session, const Outcome& outcome) {
    const engine::Engine& engine = session.GetEngine();
    // Runs frames until `until` holds or the level is decided; false when it never came.
    auto runUntil = [&](const std::function<bool()>& until) {
      for (int frame = 0; frame < FRAME_LIMIT && !outcome.decided; ++frame) {
        if (until()) return true;
        session.Frame(engine::Time::HEADLESS_DELTA_TIME);
      }
      return false;
    };
    Controller::MazeMode::CharacterScanner* character = nullptr;
    auto ready = [&] {
      character = engine.FindComponent<Controller::MazeMode::CharacterScanner>();
      return character && character->canPress && !character->pressed;
    };
    for (int drag = 0; drag < STRAIGHT_DRAGS && runUntil(ready); ++drag) {
      const auto* partner = engine.FindComponent<Controller::MazeMode::DrawerTarget>();
      if (!partner) return;
      session.Play(
          StraightDrag(character->GetObject().Position(), partner->GetObject().Position()));
      // The character is not ready again before the drag has been drawn and released.
      runUntil([character] { return !character->canPress && !character->pressed; });
    }
    runUntil([] { return false; });
  });
}

std::string LevelCheck::CheckLevel(int number, const std::string& reference) {
  std::string error;
  auto strokes = ReadLevel(reference, error);
  if (!strokes) return error;
  Outcome solved = Play(number, strokes->solution);
  if (!solved.problem.empty()) return solved.problem;
  if (!solved.decided || !solved.won) {
    return solved.decided ? "the solution lost at frame " + std::to_string(solved.frame)
                          : "the solution did not finish the level";
  }
  std::string line = "won at frame " + std::to_string(solved.frame);
  if (!strokes->failure.empty()) {
    Outcome failed = Play(number, strokes->failure);
    if (!failed.problem.empty()) return failed.problem;
    if (!failed.decided || failed.won) return "the failure strokes did not lose the level";
    line += ", failure lost at frame " + std::to_string(failed.frame);
  }
  if (_mode == ModeType::Labyro && number > STRAIGHT_WINS_UP_TO) {
    Outcome straight = DragStraight(number);
    if (!straight.problem.empty()) return straight.problem;
    if (straight.won) {
      return "dragging straight at the partner wins it at frame " + std::to_string(straight.frame);
    }
    line += ", straight drags do not win";
  }
  return "ok: " + line;
}

int LevelCheck::Run(std::optional<int> only) {
  engine::Log::SetEnabled(false);
  const std::string mode = ModeFolder(_mode);
  _scratch = std::filesystem::temp_directory_path() /
             ("kavelo-level-check-" + mode + "-" + std::to_string(::getpid()));
  std::string error;
  auto list = Controller::LevelList::Load(std::filesystem::path(KAVELO_CONTENT_DIR) / "levels" /
                                              mode / Controller::LevelList::FILE_NAME,
                                          error);
  if (!list) {
    std::cout << mode << " level list: " << error << "\n";
    return 1;
  }
  int failures = 0;
  int checked = 0;
  for (std::size_t i = 0; i < list->levels.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    if (only && *only != number) continue;
    std::string verdict = CheckLevel(number, list->levels[i]);
    bool ok = verdict.rfind("ok:", 0) == 0;
    if (!ok) ++failures;
    ++checked;
    std::cout << mode << " level " << TwoDigits(number) << " " << list->levels[i] << ": "
              << (ok ? verdict : "FAILED: " + verdict) << std::endl;
  }
  std::filesystem::remove_all(_scratch);
  std::cout << mode << ": " << checked - failures << " passed, " << failures << " failed"
            << std::endl;
  return failures;
}

}  // namespace Tools
