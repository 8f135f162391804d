#pragma once

#include <chrono>

#include "game/run/GameSession.h"
#include "game/run/ProgramOptions.h"

namespace App {

// The desktop program around a game session: an SDL2 window, the event pump, drawing and the
// audio device.
class DesktopApp {
 public:
  // Runs until the window closes or the session says stop; returns the exit status. The
  // program loads it through DesktopModule.
  static int Run(Run::GameSession& session, const Run::ProgramOptions& options,
                 std::chrono::steady_clock::time_point processStart);
};

}  // namespace App
