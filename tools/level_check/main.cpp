#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ModeType.h"
#include "tools/level_check/LevelCheck.h"

namespace {

constexpr const char* USAGE =
    "usage: level_check [--mode kavelo|maze] [--blind | --noisy SAMPLES] [LEVEL]\n";

int Usage(const std::string& problem) {
  std::cerr << "level_check: " << problem << "\n" << USAGE;
  return 64;
}

}  // namespace

// level_check [--mode kavelo|maze] [--blind | --noisy SAMPLES] [LEVEL]: replays the solutions
// (and failures) of every shipped level of both modes, or of the mode named, or of level LEVEL
// only, through the real game headless. --blind instead has a player who sees only the board try
// each path level, and prints how many tries it took: the levels' difficulty curve. --noisy has
// a person's unsteady finger draw each path level's solution SAMPLES times, and prints how many
// won: what the levels ask of a hand.
int main(int argc, char** argv) {
  std::vector<Controller::ModeType> modes = {Controller::ModeType::Kavelo,
                                             Controller::ModeType::Labyro};
  std::optional<int> only;
  Tools::LevelCheck::Task task;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--blind") {
      task.kind = Tools::LevelCheck::Task::Kind::Blind;
      modes = {Controller::ModeType::Kavelo};
      continue;
    }
    if (arg == "--noisy") {
      std::string count = ++i < argc ? argv[i] : "";
      auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), task.samples);
      if (ec != std::errc() || end != count.data() + count.size() || task.samples < 1) {
        return Usage("--noisy needs a number of samples from 1, not '" + count + "'");
      }
      task.kind = Tools::LevelCheck::Task::Kind::Noisy;
      modes = {Controller::ModeType::Kavelo};
      continue;
    }
    if (arg == "--mode") {
      if (++i == argc) return Usage("--mode needs kavelo or maze");
      std::string mode = argv[i];
      if (mode != "kavelo" && mode != "maze") {
        return Usage("--mode is kavelo or maze, not '" + mode + "'");
      }
      modes = {mode == "maze" ? Controller::ModeType::Labyro : Controller::ModeType::Kavelo};
      continue;
    }
    int number = 0;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
    if (only || ec != std::errc() || end != arg.data() + arg.size() || number < 1) {
      return Usage("LEVEL is one level number from 1, not '" + arg + "'");
    }
    only = number;
  }
  int failed = 0;
  for (Controller::ModeType mode : modes) failed += Tools::LevelCheck(mode).Run(only, task);
  return failed == 0 ? 0 : 1;
}
