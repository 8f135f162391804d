#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ModeType.h"

namespace Run {

// The command line of the kavelo program.
struct ProgramOptions {
  bool headless = false;
  bool offline = false;
  bool showVersion = false;
  bool showHelp = false;
  std::optional<int> frames;
  std::optional<unsigned> seed;
  std::optional<int> level;
  // The mode the run starts in: the maze opens the maze scene at once.
  Controller::ModeType mode = Controller::ModeType::Kavelo;
  std::string dataDir;
  std::string settingsFile;
  std::string scriptFile;
  std::string eventsFile;
  std::string screenshotFile;
  std::string contentDir;
  // --record: where the session's input is written as a script at the end of the run.
  std::string recordFile;
  // --clock: the calendar time at start-up, fixed so that reruns schedule alike.
  std::optional<std::chrono::system_clock::time_point> clock;
  int windowWidth = 540;
  int windowHeight = 960;

  // Parses argv; on a bad argument returns nothing and fills `error`.
  static std::optional<ProgramOptions> Parse(const std::vector<std::string>& args,
                                             std::string& error);
  static const char* Usage();
};

}  // namespace Run
