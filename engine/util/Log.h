#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace engine {

// The diagnostic log. Lines go to stderr unless a file or a sink is chosen; one switch silences
// everything. Usable from any thread: each line is delivered whole, never interleaved.
//
//   Log::Warning("storage: cannot open ", path, ": ", reason);
//
// The parts are streamed with operator<<, so anything printable can be passed. While the log is
// switched off the parts are not even formatted.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  // Receives each line (without a trailing newline). Runs under the log's lock: a sink must not
  // log itself.
  using Sink = std::function<void(Level level, const std::string& message)>;

  static void SetEnabled(bool enabled);
  [[nodiscard]] static bool IsEnabled();

  // Sends every later line to `sink`; an empty sink means stderr again.
  static void SetSink(Sink sink);
  // Appends every later line to `file`, flushed line by line so a crash loses nothing. Returns
  // false, keeping the current destination, when the file cannot be opened.
  static bool SetFile(const std::filesystem::path& file);
  static void SetStandardError();

  template <class... Parts>
  static void Info(const Parts&... parts) {
    Write(Level::Info, parts...);
  }
  template <class... Parts>
  static void Warning(const Parts&... parts) {
    Write(Level::Warning, parts...);
  }
  template <class... Parts>
  static void Error(const Parts&... parts) {
    Write(Level::Error, parts...);
  }

  [[nodiscard]] static const char* LevelName(Level level);

 private:
  template <class... Parts>
  static void Write(Level level, const Parts&... parts) {
    if (!IsEnabled()) return;
    std::ostringstream line;
    (line << ... << parts);
    Deliver(level, line.str());
  }
  static void Deliver(Level level, const std::string& message);
};

}  // namespace engine
