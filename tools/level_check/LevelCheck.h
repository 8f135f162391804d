#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ModeType.h"
#include "game/flow/Stroke.h"
#include "game/run/GameSession.h"
#include "tools/level_check/Board.h"

namespace Tools {

// Proves the shipped levels of one mode: each level's solution, replayed through the real
// program headless from a fresh install, must win it, and its failure strokes must lose it.
// Each stroke is pressed its `wait` frames after the one before was released (the first after
// the level is shown), or after a short pause when it names none. Past the first two maze levels
// and the first six path levels, a player who only draws straight from each character to the
// nearest free partner of its kind, again from wherever the characters stop, must not win, not
// even after waiting up to ten seconds before drawing: such a level would teach nothing. Every
// hazard of a path level (each beam, fence and chasing monster, and its bananas, holes and still
// monsters as fields) must be what ends at least one of those losing attempts: a hazard that
// nothing a player tries ever meets could be left out unnoticed.
class LevelCheck {
 public:
  struct Outcome {
    bool decided = false;
    bool won = false;
    std::uint64_t frame = 0;
    std::string problem;
    // Path mode: what had stopped each character (in the level's order; empty: nothing) by the
    // frame the level was decided.
    std::vector<std::string> stoppedBy;
  };

  // Hazards a player tells apart: one object, or a field of alike ones met as a whole.
  struct Hazard {
    std::string group;
    std::vector<std::string> names;
  };

  explicit LevelCheck(Controller::ModeType mode) : _mode(mode) {}

  // What Run does with each level.
  struct Task {
    enum class Kind { Prove, Blind, Noisy };
    Kind kind = Kind::Prove;
    // Noisy: how many times the finger draws each level's solution.
    int samples = 0;
  };

  // Checks every level of the mode's list (or only level `only`), printing one line per level
  // and a summary, each naming the mode. Returns the number of levels that failed the check.
  // Blind: a path level is played instead by a player who sees only the board, and the line
  // says how many tries it took. Noisy: the solution is drawn `samples` times by a NoisyFinger,
  // and the line says how many won, and within how many frames the walk may start and still
  // win on a board with fences or chasers.
  int Run(std::optional<int> only, Task task);

 private:
  struct Strokes {
    std::vector<Controller::Stroke> solution;
    // Each attempt must lose.
    std::vector<std::vector<Controller::Stroke>> failures;
    std::vector<Hazard> hazards;
    // Fences or chasing monsters: the moment of the walk's start matters.
    bool timed = false;
    // Path mode: what the board shows.
    std::optional<Board> board;
  };

  // Reads the level through the content rules; nothing (with the reason) when it is refused.
  std::optional<Strokes> ReadLevel(const std::string& reference, std::string& error) const;
  // Starts the game in the mode on level `number` from a fresh install and hands the session to
  // `play`, which runs its frames through `frame`; `outcome` is filled in as soon as the level
  // is decided.
  Outcome Played(int number, const std::function<void(Run::GameSession& session, Outcome& outcome,
                                                      const std::function<void()>& frame)>& play);
  // Draws `strokes` once the level is shown, the first press `firstShift` frames off the proven
  // moment when its stroke names no wait.
  Outcome Play(int number, const std::vector<Controller::Stroke>& strokes, int firstShift = 0);
  // Draws straight from each character to the nearest free partner of its kind each time the
  // level waits for strokes, a few times at most.
  Outcome DrawStraight(int number);
  // The same after waiting before the first stroke, on a board where something moves before
  // the walk: each wait up to ten seconds, the level begun afresh with its replay button for
  // each; stops at the first that wins, with `waited` the frames it waited.
  Outcome WaitThenDrawStraight(int number, int& waited);
  // Fails the level when some wait then straight strokes win it; notes the probe in `line`.
  std::string CheckWaiting(int number, std::string& line);
  std::string CheckLevel(int number, const std::string& reference);
  // The blind player's tries at the level, as the level's line says them.
  std::string PlayBlind(int number, const std::string& reference);
  // The noisy finger's wins at the level, as the level's line says them.
  std::string PlayNoisy(int number, const std::string& reference, int samples);
  // Frames by which the walk of the solution may start earlier or later and still win (its
  // releases moved): the run of winning shifts around the proven timing, up to a second each
  // way.
  int WalkWindow(int number, const std::vector<Controller::Stroke>& solution);
  // The losing attempts (failures, then the straight drawing past the first levels) and what
  // each lost to; the empty string when all lost.
  std::string CheckLosses(int number, const Strokes& strokes, std::string& line);

  Controller::ModeType _mode;
  std::filesystem::path _scratch;
  int _runs = 0;
};

}  // namespace Tools
