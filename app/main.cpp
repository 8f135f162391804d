#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopModule.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Time.h"
#include "game/run/GameSession.h"

namespace {

// Taken while the program's statics are set up, before main: the start of the run for the
// start-up figure.
const auto PROCESS_START = std::chrono::steady_clock::now();

int RunHeadless(Run::GameSession& session) {
  while (!session.ShouldStop()) session.Frame(engine::Time::HEADLESS_DELTA_TIME);
  return session.Finish();
}

// A write the system refuses is a failed write, never the end of the run: over a file-size limit
// (ulimit -f) the store keeps it waiting, and an events pipe whose reader has gone is closed.
void RefusedWritesAreNoSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  RefusedWritesAreNoSignals();
  std::string error;
  auto options = Run::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "kavelo: " << error << "\n" << Run::ProgramOptions::Usage();
    return 64;
  }
  if (options->showHelp) {
    std::cout << Run::ProgramOptions::Usage();
    return 0;
  }
  if (options->showVersion) {
    std::cout << "kavelo " << KAVELO_VERSION << "\n";
    return 0;
  }
  auto session = Run::GameSession::Create(*options, error);
  if (!session) {
    std::cerr << "kavelo: " << error << "\n";
    return 1;
  }
  if (options->headless) return RunHeadless(*session);
  int status = App::DesktopModule::Run(*session, *options, PROCESS_START);
  session.reset();
  // The run is over and written; a sound device still opening on its own thread uses SDL and
  // the audio libraries, whose statics the normal way out would tear down under it.
  if (engine::DeferredAudioBackend::OpeningsLeftAlone() > 0) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
