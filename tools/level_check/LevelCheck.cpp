#include "tools/level_check/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <numeric>
#include <sstream>

#include "engine/content/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/flow/LevelList.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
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
#include "game/obstacles/Fence.h"
#include "game/obstacles/Monster.h"
#include "game/run/ReferenceScript.h"
#include "tools/level_check/BlindPlayer.h"
#include "tools/level_check/NoisyFinger.h"

namespace Tools {

namespace {

using Controller::ModeType;
using Controller::Stroke;
using KaveloController = Controller::KaveloMode::GameController;
using MazeController = Controller::MazeMode::GameController;

// The first launch opens the level after the loading screen; a level is decided well within
// this many frames after its last stroke (the longest walks last a few seconds).
constexpr int FRAME_LIMIT = 4000;
// Strokes of the straight-drawing player follow each other as a reference solution's do.
const int FRAMES_BETWEEN_STROKES = Run::ReferenceScript::Proven().between;
// Both modes' controllers show a level this many frames after it is asked for.
const int LEVEL_SHOWN_FRAMES =
    static_cast<int>(std::lround(KaveloController::LOAD_DELAY / engine::Time::HEADLESS_DELTA_TIME));

// Levels a player who only draws straight from each character to the nearest free partner of
// its kind may win: the first maze levels teach dragging itself, the first path levels drawing,
// pairing and the partner either kind may take.
constexpr int MAZE_STRAIGHT_WINS_UP_TO = 2;
constexpr int PATH_STRAIGHT_WINS_UP_TO = 6;
// A player who waits before drawing straight tries every start up to this many frames after the
// level waits for strokes, a start every WAIT_PROBE_STEP frames (a finger is never quicker).
constexpr int WAIT_PROBE_FRAMES = 600;
constexpr int WAIT_PROBE_STEP = 3;
// The walk of a timed level's solution is moved this many frames at a time, up to a
// second each way, to find how long the moment that wins lasts.
constexpr int WALK_WINDOW_STEP = 2;
constexpr int WALK_WINDOW_LIMIT = 60;
// A straight-drawing player gives up after this many tries; a finger covers this much a frame.
constexpr int STRAIGHT_DRAGS = 4;
constexpr float STRAIGHT_STEP = 0.2F;
// The blind player gives up after this many tries.
constexpr int BLIND_TRIES = 200;

const char* ModeFolder(ModeType mode) {
  return mode == ModeType::Labyro ? "maze" : "kavelo";
}

struct Segment {
  engine::Vec2 from;
  engine::Vec2 to;
};

// A stroke from `from` straight to `to`, a point every STRAIGHT_STEP.
Stroke StraightStroke(const Segment& segment) {
  Stroke stroke;
  engine::Vec2 run = segment.to - segment.from;
  int count = std::max(1, static_cast<int>(std::ceil(run.Length() / STRAIGHT_STEP)));
  for (int i = 0; i <= count; ++i) {
    stroke.points.push_back(segment.from + run * (static_cast<float>(i) / count));
  }
  return stroke;
}

// The strokes drawn one after the other, the first pressed on the next frame.
Run::Script StraightScript(const std::vector<Stroke>& strokes) {
  Run::Script script;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    Run::ScriptStep step;
    step.kind = Run::ScriptStep::Kind::Stroke;
    step.points = strokes[i].points;
    step.frame = i == 0 ? 0 : FRAMES_BETWEEN_STROKES;
    script.steps.push_back(std::move(step));
  }
  return script;
}

// Frames the strokes take from the first press: their waits, one frame a point, the releases.
int StrokeFrames(const std::vector<Stroke>& strokes) {
  return std::accumulate(strokes.begin(), strokes.end(), 0, [](int sum, const Stroke& s) {
    return sum + std::max(s.wait, FRAMES_BETWEEN_STROKES) + static_cast<int>(s.points.size()) + 1;
  });
}

// Tags of what may end a walk in a path level (walls and partners do not).
constexpr const char* HAZARD_TAGS[] = {"Monster", "Laser", "Fence", "Banana", "Hole"};

// The strokes on the root of a level of the mode whose root carries `LevelType`.
template <class LevelType>
bool StrokesOf(const engine::Object& root, std::vector<Stroke>& solution,
               std::vector<std::vector<Stroke>>& failures) {
  const auto* level = root.GetComponent<LevelType>();
  if (!level) return false;
  solution = level->solution;
  if (!level->failure.empty()) failures.push_back(level->failure);
  if constexpr (requires { level->failures; }) {
    for (const Controller::StrokeSet& set : level->failures) failures.push_back(set.strokes);
  }
  return true;
}

// The level's hazards, grouped as a player tells them apart: every beam, fence and chasing
// monster on its own, and the bananas, the holes and the still monsters each as one field, since
// a row of them is met as a whole.
std::vector<LevelCheck::Hazard> HazardsOf(const engine::Object& root) {
  std::vector<LevelCheck::Hazard> hazards;
  for (const auto& child : root.Children()) {
    const char* const* tag = std::find_if(std::begin(HAZARD_TAGS), std::end(HAZARD_TAGS),
                                          [&](const char* t) { return child->CompareTag(t); });
    if (tag == std::end(HAZARD_TAGS)) continue;
    const auto* monster = child->GetComponent<Item::Obstacle::Monster>();
    bool alone =
        child->CompareTag("Laser") || child->CompareTag("Fence") || (monster && monster->speed > 0);
    std::string group = alone ? child->Name() : std::string("every ") + *tag;
    auto known = std::find_if(hazards.begin(), hazards.end(),
                              [&](const LevelCheck::Hazard& h) { return h.group == group; });
    if (known == hazards.end()) known = hazards.insert(hazards.end(), {group, {}});
    known->names.push_back(child->Name());
  }
  return hazards;
}

// Whether the moment the walk starts matters on the level: a fence moves on its own clock, a
// chasing monster's run is measured against the walkers'.
bool IsTimed(const engine::Object& root) {
  const auto& children = root.Children();
  return std::any_of(children.begin(), children.end(), [](const auto& child) {
    const auto* monster = child->template GetComponent<Item::Obstacle::Monster>();
    return child->CompareTag("Fence") || (monster && monster->speed > 0);
  });
}

// What stopped each character of the path level on display (empty: nothing).
std::vector<std::string> WalksStoppedBy(const engine::Engine& engine) {
  std::vector<std::string> names;
  const auto* level = engine.FindComponent<Controller::KaveloMode::Level>();
  if (!level) return names;
  for (const auto& character : level->cList) {
    names.push_back(character && character->Lost() ? character->StoppedBy() : "");
  }
  return names;
}

// Reports whether the mode's controller won, on each outcome, until the returned call stops it.
template <class ModeController>
std::function<void()> WatchOutcome(const std::function<void(bool won)>& decided) {
  auto token = ModeController::onOutcome.Add([decided](typename ModeController::State state) {
    decided(state == ModeController::State::Win);
  });
  return [token] { ModeController::onOutcome.Remove(token); };
}

// " (to Monster0, Girl)": what ended the walks of a loss, if anything named.
std::string EndedByNote(const LevelCheck::Outcome& outcome) {
  std::string names;
  for (const std::string& name : outcome.stoppedBy) {
    if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
  }
  return names.empty() ? "" : " (to " + names + ")";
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
                                               *loaded.asset, strokes.solution, strokes.failures)
                                         : StrokesOf<Controller::KaveloMode::Level>(
                                               *loaded.asset, strokes.solution, strokes.failures);
  if (_mode == ModeType::Kavelo) {
    strokes.hazards = HazardsOf(*loaded.asset);
    strokes.timed = IsTimed(*loaded.asset);
    strokes.board.emplace(*loaded.asset);
  }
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
    int number,
    const std::function<void(Run::GameSession&, Outcome&, const std::function<void()>&)>& play) {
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
  // Read once an attempt is decided; an attempt begun afresh clears it with the outcome.
  auto frame = [&] {
    session->Frame(engine::Time::HEADLESS_DELTA_TIME);
    if (!outcome.decided || !outcome.stoppedBy.empty()) return;
    outcome.stoppedBy = WalksStoppedBy(session->GetEngine());
  };
  play(*session, outcome, frame);
  stopWatching();
  if (session->Finish() != 0) outcome.problem = "the strokes could not be played";
  return outcome;
}

LevelCheck::Outcome LevelCheck::Play(int number, const std::vector<Stroke>& strokes,
                                     int firstShift) {
  return Played(number, [&strokes, firstShift](Run::GameSession& session, Outcome& outcome,
                                               const std::function<void()>& frame) {
    Run::ReferenceScript::Timing timing = Run::ReferenceScript::Proven();
    timing.firstFrame += firstShift;
    session.Play(Run::ReferenceScript::For(strokes, timing));
    int limit = FRAME_LIMIT + StrokeFrames(strokes);
    for (int i = 0; i < limit && !outcome.decided; ++i) frame();
  });
}

namespace {

// A player who only draws straight, in one mode: whether the level waits for strokes now, the
// straight runs from where the characters stand to their partners, and whether the strokes of
// the last try have been drawn and released.
struct StraightPlayer {
  std::function<bool()> ready;
  std::function<std::vector<Segment>()> runs;
  std::function<bool()> released;
};

// Maze: one drag from the character at its partner each time the character can be pressed.
StraightPlayer MazeStraightPlayer(const engine::Engine& engine) {
  auto character = std::make_shared<Controller::MazeMode::CharacterScanner*>(nullptr);
  return {[&engine, character] {
            *character = engine.FindComponent<Controller::MazeMode::CharacterScanner>();
            return *character && (*character)->canPress && !(*character)->pressed;
          },
          [&engine, character]() -> std::vector<Segment> {
            const auto* partner = engine.FindComponent<Controller::MazeMode::DrawerTarget>();
            if (!partner) return {};
            return {{(*character)->GetObject().Position(), partner->GetObject().Position()}};
          },
          [character] { return !(*character)->canPress && !(*character)->pressed; }};
}

// Path: a stroke from every character still without a path to the nearest partner of its kind
// that no one has taken, in the level's character order; a try has been drawn once its strokes'
// frames have run.
StraightPlayer PathStraightPlayer(const engine::Engine& engine) {
  using Controller::KaveloMode::DrawerTarget;
  using Controller::KaveloMode::DrawerType;
  auto framesLeft = std::make_shared<int>(0);
  auto level = [&engine] { return engine.FindComponent<Controller::KaveloMode::Level>(); };
  return {[level] {
            const auto* shown = level();
            return shown && !shown->execute &&
                   std::any_of(shown->cList.begin(), shown->cList.end(),
                               [](const auto& character) { return !character->Hit(); });
          },
          [&engine, level, framesLeft] {
            std::vector<Segment> runs;
            std::vector<const DrawerTarget*> taken;
            auto targets = engine.FindComponents<DrawerTarget>();
            for (const auto& character : level()->cList) {
              if (character->Hit()) continue;
              engine::Vec2 from = character->GetObject().Position();
              const DrawerTarget* nearest = nullptr;
              for (const auto* target : targets) {
                bool free = target->col && target->col->Enabled() &&
                            std::find(taken.begin(), taken.end(), target) == taken.end();
                bool kind = target->type == DrawerType::Both || target->type == character->type;
                if (free && kind &&
                    (!nearest || (target->GetObject().Position() - from).Length() <
                                     (nearest->GetObject().Position() - from).Length())) {
                  nearest = target;
                }
              }
              if (!nearest) continue;
              taken.push_back(nearest);
              runs.push_back({from, nearest->GetObject().Position()});
            }
            std::vector<Stroke> strokes;
            std::transform(runs.begin(), runs.end(), std::back_inserter(strokes), StraightStroke);
            *framesLeft = StrokeFrames(strokes);
            return runs;
          },
          [framesLeft] { return --*framesLeft < 0; }};
}

}  // namespace

namespace {

// Runs frames until `until` holds or the attempt is decided; false when it never came.
bool RunUntil(const LevelCheck::Outcome& outcome, const std::function<void()>& frame,
              const std::function<bool()>& until) {
  for (int i = 0; i < FRAME_LIMIT && !outcome.decided; ++i) {
    if (until()) return true;
    frame();
  }
  return false;
}

// The tries of the straight-drawing player on the level on display, the first `wait` frames
// after it waits for strokes: a try, and again from wherever the characters stop, until the
// attempt is decided or no try is left. Returns with the last try's strokes released.
void DrawStraightTries(Run::GameSession& session, const LevelCheck::Outcome& outcome,
                       const std::function<void()>& frame, const StraightPlayer& player, int wait) {
  if (!RunUntil(outcome, frame, player.ready)) return;
  for (int i = 0; i < wait && !outcome.decided; ++i) frame();
  for (int drag = 0; drag < STRAIGHT_DRAGS && RunUntil(outcome, frame, player.ready); ++drag) {
    std::vector<Segment> runs = player.runs();
    if (runs.empty()) return;
    std::vector<Stroke> strokes;
    std::transform(runs.begin(), runs.end(), std::back_inserter(strokes), StraightStroke);
    session.Play(StraightScript(strokes));
    // The level is not ready again before the strokes have been drawn and released.
    RunUntil(outcome, frame, player.released);
  }
}

StraightPlayer StraightPlayerFor(ModeType mode, const engine::Engine& engine) {
  return mode == ModeType::Labyro ? MazeStraightPlayer(engine) : PathStraightPlayer(engine);
}

// Whether something on the board moves before the walk begins, so that the moment a stroke
// starts can change its outcome: only fences do (chasers wake with the walk).
bool MovesBeforeTheWalk(const engine::Engine& engine) {
  return !engine.FindComponents<Item::Obstacle::Fence>().empty();
}

// The strokes with the walk starting `shift` frames later: the last release that much later,
// or, when negative, the latest stroke held that long on its partner let go that much sooner
// (the strokes after it follow its release); none when no stroke is held that long.
std::vector<Stroke> WithWalkMoved(std::vector<Stroke> strokes, int shift) {
  if (shift > 0) {
    std::vector<engine::Vec2>& points = strokes.back().points;
    points.insert(points.end(), static_cast<std::size_t>(shift), points.back());
    return strokes;
  }
  for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
    if (NoisyFinger::HeldAtEnd(stroke->points) < -shift) continue;
    stroke->points.resize(stroke->points.size() - static_cast<std::size_t>(-shift));
    return strokes;
  }
  return {};
}

// The replay button, pressed as a player would to begin the level afresh.
Run::Script ReplayScript() {
  Run::Script script;
  Run::ScriptStep& replay = script.steps.emplace_back();
  replay.kind = Run::ScriptStep::Kind::Tap;
  replay.target = "replayButton";
  return script;
}

}  // namespace

LevelCheck::Outcome LevelCheck::DrawStraight(int number) {
  return Played(number, [this](Run::GameSession& session, Outcome& outcome,
                               const std::function<void()>& frame) {
    DrawStraightTries(session, outcome, frame, StraightPlayerFor(_mode, session.GetEngine()), 0);
    // What stands may still be caught by a chaser.
    RunUntil(outcome, frame, [] { return false; });
  });
}

LevelCheck::Outcome LevelCheck::WaitThenDrawStraight(int number, int& waited) {
  waited = 0;
  return Played(number, [this, &waited](Run::GameSession& session, Outcome& outcome,
                                        const std::function<void()>& frame) {
    const engine::Engine& engine = session.GetEngine();
    StraightPlayer player = StraightPlayerFor(_mode, engine);
    if (!RunUntil(outcome, frame, player.ready) || !MovesBeforeTheWalk(engine)) return;
    for (int wait = WAIT_PROBE_STEP; wait <= WAIT_PROBE_FRAMES; wait += WAIT_PROBE_STEP) {
      session.Play(ReplayScript());
      // The level tapped away leaves at the end of the frame; its copy is shown a little later.
      for (int i = 0; i < LEVEL_SHOWN_FRAMES + 2; ++i) frame();
      outcome = Outcome{};
      waited = wait;
      DrawStraightTries(session, outcome, frame, player, wait);
      // A win needs everyone walking: once the level waits for strokes again, none is coming.
      RunUntil(outcome, frame, player.ready);
      if (outcome.won) return;
    }
  });
}

std::string LevelCheck::CheckLosses(int number, const Strokes& strokes, std::string& line) {
  std::vector<std::string> endedBy;
  for (std::size_t i = 0; i < strokes.failures.size(); ++i) {
    Outcome failed = Play(number, strokes.failures[i]);
    if (!failed.problem.empty()) return failed.problem;
    std::string which = strokes.failures.size() > 1 ? " " + std::to_string(i + 1) : "";
    if (!failed.decided || failed.won) return "the failure strokes" + which + " did not lose";
    line += ", failure" + which + " lost at frame " + std::to_string(failed.frame) +
            EndedByNote(failed);
    endedBy.insert(endedBy.end(), failed.stoppedBy.begin(), failed.stoppedBy.end());
  }
  int straightWinsUpTo =
      _mode == ModeType::Labyro ? MAZE_STRAIGHT_WINS_UP_TO : PATH_STRAIGHT_WINS_UP_TO;
  if (number > straightWinsUpTo) {
    Outcome straight = DrawStraight(number);
    if (!straight.problem.empty()) return straight.problem;
    if (straight.won) {
      return "drawing straight at the nearest partners wins it at frame " +
             std::to_string(straight.frame);
    }
    line += straight.decided ? ", straight strokes lose at frame " +
                                   std::to_string(straight.frame) + EndedByNote(straight)
                             : ", straight strokes are stopped by walls";
    endedBy.insert(endedBy.end(), straight.stoppedBy.begin(), straight.stoppedBy.end());
    std::string waiting = CheckWaiting(number, line);
    if (!waiting.empty()) return waiting;
  }
  std::string unmet;
  for (const Hazard& hazard : strokes.hazards) {
    bool met = std::any_of(hazard.names.begin(), hazard.names.end(), [&](const std::string& n) {
      return std::find(endedBy.begin(), endedBy.end(), n) != endedBy.end();
    });
    if (!met) unmet += (unmet.empty() ? "" : ", ") + hazard.group;
  }
  if (!unmet.empty()) return "no losing attempt ends at " + unmet;
  if (!strokes.hazards.empty()) {
    line += ", each of " + std::to_string(strokes.hazards.size()) + " hazards ends a loss";
  }
  return "";
}

std::string LevelCheck::CheckWaiting(int number, std::string& line) {
  int waited = 0;
  Outcome late = WaitThenDrawStraight(number, waited);
  if (!late.problem.empty()) return late.problem;
  if (late.won) {
    return "waiting " + std::to_string(waited) +
           " frames, then drawing straight at the nearest "
           "partners wins it";
  }
  if (waited > 0) {
    line += ", straight strokes lose after every wait up to " +
            std::to_string(WAIT_PROBE_FRAMES / 60) + " s";
  }
  return "";
}

std::string LevelCheck::CheckLevel(int number, const std::string& reference) {
  std::string error;
  auto strokes = ReadLevel(reference, error);
  if (!strokes) return error;
  Outcome solved = Play(number, strokes->solution);
  if (!solved.problem.empty()) return solved.problem;
  if (!solved.decided || !solved.won) {
    return solved.decided
               ? "the solution lost at frame " + std::to_string(solved.frame) + EndedByNote(solved)
               : "the solution did not finish the level";
  }
  std::string line = "won at frame " + std::to_string(solved.frame);
  std::string lost = CheckLosses(number, *strokes, line);
  if (!lost.empty()) return lost;
  return "ok: " + line;
}

std::string LevelCheck::PlayBlind(int number, const std::string& reference) {
  std::string error;
  auto strokes = ReadLevel(reference, error);
  if (!strokes) return error;
  if (!strokes->board) return "only path levels are played blind";
  BlindPlayer player(*strokes->board, [&](const std::vector<Stroke>& attempt) {
    Outcome outcome = Play(number, attempt);
    return BlindPlayer::Attempt{outcome.decided, outcome.won, outcome.stoppedBy};
  });
  std::optional<int> tries = player.Tries(BLIND_TRIES);
  if (!tries)
    return "ok: the blind player did not win in " + std::to_string(BLIND_TRIES) + " tries";
  return "ok: the blind player won after " + std::to_string(*tries) + " tries";
}

int LevelCheck::WalkWindow(int number, const std::vector<Stroke>& solution) {
  auto wins = [&](int shift) {
    std::vector<Stroke> moved = WithWalkMoved(solution, shift);
    return !moved.empty() && Play(number, moved).won;
  };
  int early = 0;
  while (early < WALK_WINDOW_LIMIT && wins(-(early + WALK_WINDOW_STEP))) {
    early += WALK_WINDOW_STEP;
  }
  int late = 0;
  while (late < WALK_WINDOW_LIMIT && wins(late + WALK_WINDOW_STEP)) {
    late += WALK_WINDOW_STEP;
  }
  return early + late;
}

std::string LevelCheck::PlayNoisy(int number, const std::string& reference, int samples) {
  std::string error;
  auto strokes = ReadLevel(reference, error);
  if (!strokes) return error;
  NoisyFinger finger(static_cast<unsigned>(number));
  int won = 0;
  for (int i = 0; i < samples; ++i) {
    NoisyFinger::Attempt attempt =
        finger.Draw(strokes->solution, Run::ReferenceScript::Proven().between);
    Outcome outcome = Play(number, attempt.strokes, attempt.firstShift);
    if (!outcome.problem.empty()) return outcome.problem;
    if (outcome.won) ++won;
  }
  std::string line =
      "ok: the noisy finger won " + std::to_string(won) + " of " + std::to_string(samples);
  if (strokes->timed) {
    line += ", the walk may start within " + std::to_string(WalkWindow(number, strokes->solution)) +
            " frames";
  }
  return line;
}

int LevelCheck::Run(std::optional<int> only, Task task) {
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
    const std::string& reference = list->levels[i];
    std::string verdict = task.kind == Task::Kind::Blind ? PlayBlind(number, reference)
                          : task.kind == Task::Kind::Noisy
                              ? PlayNoisy(number, reference, task.samples)
                              : CheckLevel(number, reference);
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
