#include "app/DesktopModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "engine/util/Log.h"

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
  // Every symbol bound now: a module that does not match the program fails here, named, and not
  // halfway through a frame. It stays loaded until the program exits.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
