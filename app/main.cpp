/*
 * Parses the command line, creates the session and hands it either to a plain loop of fixed time
 * steps or to the desktop app, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopApp.h"
#include "engine/core/Time.h"
#include "game/run/GameSession.h"

namespace {

int RunHeadless(Run::GameSession& session) {
  while (!session.ShouldStop()) session.Frame(engine::Time::HEADLESS_DELTA_TIME);
  return session.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = Run::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "kavelo: " << error << "\n" << Run::ProgramOptions::Usage();
    // A bad command line exits with 64, which scripts can tell from the 1 of a session that could
    // not be created.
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
  return App::DesktopApp::Run(*session, *options);
}
