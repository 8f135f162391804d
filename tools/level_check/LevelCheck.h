#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/Stroke.h"

namespace Tools {

// Proves the shipped path levels: each level's solution, replayed through the real program
// headless from a fresh install, must win it, and each of its failures must lose it.
class LevelCheck {
 public:
  struct Outcome {
    bool decided = false;
    bool won = false;
    std::uint64_t frame = 0;
    std::string problem;
  };

  // Checks every level of the list (or only level `only`), printing one line per level.
  // Returns the number of levels that failed the check.
  int Run(std::optional<int> only);

 private:
  struct Strokes {
    std::vector<Controller::Stroke> solution;
    std::vector<Controller::Stroke> failure;
  };

  // Reads the level through the content rules; nothing (with the reason) when it is refused.
  static std::optional<Strokes> ReadLevel(const std::string& reference, std::string& error);
  // Starts the game on level `number` and draws `strokes` once the level is shown.
  Outcome Play(int number, const std::vector<Controller::Stroke>& strokes);
  std::string CheckLevel(int number, const std::string& reference);

  std::filesystem::path _scratch;
  int _runs = 0;
};

}  // namespace Tools
