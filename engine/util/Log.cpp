/*
 * Delivers each line to one destination, picked as it is written: the sink if set, else the open
 * file, else stderr. The setters leave at most one of sink and file in place, under the same mutex
 * Deliver holds while writing. The on/off flag is a separate atomic, read without that lock.
 */
#include "engine/util/Log.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {

namespace {

// Function-local statics, so that logging from another translation unit's static initialiser
// still finds the state constructed.
std::atomic<bool>& Enabled() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

std::mutex& DestinationMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CustomSink() {
  static Log::Sink sink;
  return sink;
}

std::ofstream& LogFile() {
  static std::ofstream file;
  return file;
}

}  // namespace

void Log::SetEnabled(bool enabled) {
  // Relaxed order is enough because the flag guards no other data; a thread may still log briefly
  // after a switch.
  Enabled().store(enabled, std::memory_order_relaxed);
}

bool Log::IsEnabled() {
  return Enabled().load(std::memory_order_relaxed);
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(DestinationMutex());
  LogFile().close();
  CustomSink() = std::move(sink);
}

bool Log::SetFile(const std::filesystem::path& file) {
  // Opened before locking: Warning ends in Deliver, which takes the same non-recursive mutex and
  // would deadlock under it.
  std::ofstream opened(file, std::ios::app);
  if (!opened) {
    Warning("log: cannot open ", file.string(), " for appending; keeping the current output");
    return false;
  }
  std::lock_guard lock(DestinationMutex());
  CustomSink() = nullptr;
  LogFile() = std::move(opened);
  return true;
}

void Log::SetStandardError() {
  std::lock_guard lock(DestinationMutex());
  LogFile().close();
  CustomSink() = nullptr;
}

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

void Log::Deliver(Level level, const std::string& message) {
  std::lock_guard lock(DestinationMutex());
  // An empty sink tests false, so after SetSink with one, which also closed the file, lines reach
  // stderr.
  if (CustomSink()) {
    CustomSink()(level, message);
  } else if (LogFile().is_open()) {
    LogFile() << LevelName(level) << ": " << message << std::endl;
  } else {
    std::fprintf(stderr, "%s: %s\n", LevelName(level), message.c_str());
  }
}

}  // namespace engine
