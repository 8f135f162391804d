#include "app/DesktopModule.h"

#include "engine/util/Log.h"

// The page is one program: the browser loads no modules, and has no headless run to keep light.
#ifdef __EMSCRIPTEN__

#include "app/DesktopApp.h"

namespace App {

int DesktopModule::Run(Run::GameSession& session, const Run::ProgramOptions& options,
                       Clock::time_point processStart) {
  return DesktopApp::Run(session, options, processStart);
}

}  // namespace App

#else

#include <dlfcn.h>

#include <filesystem>

namespace App {

namespace {

std::filesystem::path ModulePath() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path() / KAVELO_WINDOW_MODULE;
}

}  // namespace

int DesktopModule::Run(Run::GameSession& session, const Run::ProgramOptions& options,
                       Clock::time_point processStart) {
  const std::filesystem::path path = ModulePath();
  // Functions are bound on first call, as for the program's own libraries: binding all of them
  // now, in the eighty libraries the module brings, would cost more than the first frame. It
  // stays loaded until the program exits.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    engine::Log::Error("app: cannot load the window module: ", dlerror());
    return 1;
  }
  auto entry = reinterpret_cast<Entry>(dlsym(module, ENTRY));
  if (!entry) {
    engine::Log::Error("app: ", path.string(), " has no ", ENTRY);
    return 1;
  }
  return entry(session, options, processStart);
}

}  // namespace App

#endif
