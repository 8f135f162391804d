#include "tools/level_check/LevelCheck.h"

#include <iomanip>
#include <iostream>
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
#include "game/run/GameSession.h"

namespace Tools {

namespace {

using Controller::Stroke;
using Controller::KaveloMode::GameController;

// The first launch opens the level after the loading screen; a level is decided well within
// this many frames after its last stroke (the longest walks last a few seconds).
constexpr int FRAME_LIMIT = 4000;
// Strokes start this long after the level is shown, and follow each other with a short pause,
// as a player's would.
constexpr int FRAMES_BEFORE_FIRST_STROKE = 30;
constexpr int FRAMES_BETWEEN_STROKES = 6;

Run::Script ScriptFor(const std::vector<Stroke>& strokes) {
  Run::Script script;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    Run::ScriptStep step;
    step.kind = Run::ScriptStep::Kind::Stroke;
    step.points = strokes[i].points;
    if (i == 0) {
      step.anchor = Run::ScriptStep::Anchor::Event;
      step.anchorName = "LEVEL_PLAY";
      step.frame = FRAMES_BEFORE_FIRST_STROKE;
    } else {
      step.frame = FRAMES_BETWEEN_STROKES;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::string TwoDigits(int number) {
  std::ostringstream out;
  out << std::setw(2) << std::setfill('0') << number;
  return out.str();
}

}  // namespace

std::optional<LevelCheck::Strokes> LevelCheck::ReadLevel(const std::string& reference,
                                                         std::string& error) {
  engine::Engine engine;
  engine::EngineComponents::Register();
  Core::RegisterCoreComponents();
  Controller::KaveloMode::KaveloComponents::Register();
  engine.Assets().AddValidator(Controller::KaveloMode::LevelRules::PREFIX,
                               Controller::KaveloMode::LevelRules::Check);
  engine::AssetResult loaded = engine.Assets().LoadNow(reference);
  if (!loaded.Succeeded()) {
    error = loaded.message;
    return std::nullopt;
  }
  auto* level = loaded.asset->GetComponent<Controller::KaveloMode::Level>();
  if (level->solution.empty()) {
    error = reference + ": no solution";
    return std::nullopt;
  }
  return Strokes{level->solution, level->failure};
}

LevelCheck::Outcome LevelCheck::Play(int number, const std::vector<Stroke>& strokes) {
  Outcome outcome;
  Run::ProgramOptions options;
  options.headless = true;
  options.level = number;
  options.seed = 1;
  options.dataDir = (_scratch / ("run" + std::to_string(++_runs))).string();
  std::string error;
  auto session = Run::GameSession::Create(options, error);
  if (!session) {
    outcome.problem = error;
    return outcome;
  }
  session->Play(ScriptFor(strokes));
  auto token = GameController::onOutcome.Add([&](GameController::State state) {
    if (outcome.decided) return;
    outcome.decided = true;
    outcome.won = state == GameController::State::Win;
    outcome.frame = session->GetEngine().GetTime().FrameCount();
  });
  for (int frame = 0; frame < FRAME_LIMIT && !outcome.decided; ++frame) {
    session->Frame(engine::Time::HEADLESS_DELTA_TIME);
  }
  GameController::onOutcome.Remove(token);
  if (session->Finish() != 0) outcome.problem = "the strokes could not be played";
  return outcome;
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
  return "ok: " + line;
}

int LevelCheck::Run(std::optional<int> only) {
  engine::Log::SetEnabled(false);
  _scratch =
      std::filesystem::temp_directory_path() / ("kavelo-level-check-" + std::to_string(::getpid()));
  std::string error;
  auto list = Controller::LevelList::Load(std::filesystem::path(KAVELO_CONTENT_DIR) / "levels" /
                                              "kavelo" / Controller::LevelList::FILE_NAME,
                                          error);
  if (!list) {
    std::cout << "level list: " << error << "\n";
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
    std::cout << "level " << TwoDigits(number) << " " << list->levels[i] << ": "
              << (ok ? verdict : "FAILED: " + verdict) << std::endl;
  }
  std::filesystem::remove_all(_scratch);
  std::cout << checked - failures << " passed, " << failures << " failed" << std::endl;
  return failures;
}

}  // namespace Tools
