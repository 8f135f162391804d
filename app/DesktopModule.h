#pragma once

#include <chrono>

#include "game/run/GameSession.h"
#include "game/run/ProgramOptions.h"

namespace App {

// The window, its drawing and the audio device live in a module beside the program, loaded only
// for a windowed run: SDL, Cairo and the libraries they bring take longer to load than a headless
// run takes to start. The module finds the engine and the game in the program.
class DesktopModule {
 public:
  using Clock = std::chrono::steady_clock;
  // The module's entry point, named ENTRY: runs the window until it closes or the session says
  // stop, and returns the exit status. `processStart` is when the program began, for the
  // start-up figure it logs.
  using Entry = int (*)(Run::GameSession& session, const Run::ProgramOptions& options,
                        Clock::time_point processStart);
  static constexpr const char* ENTRY = "kavelo_run_desktop";

  // Loads the module from the program's own directory and runs it; 1 (logged) when it cannot
  // be loaded.
  static int Run(Run::GameSession& session, const Run::ProgramOptions& options,
                 Clock::time_point processStart);
};

}  // namespace App
