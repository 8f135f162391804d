/*
 * Gathers log output in memory for tests: construction switches the log on and installs a sink
 * that appends each line to a vector, which a test reads by index or counts by level.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/util/Log.h"

// Collects every log line while it lives, then sends the log back to stderr, switched on.
class LogCapture {
 public:
  struct Line {
    engine::Log::Level level;
    std::string message;
  };

  LogCapture() {
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::Log::Level level, const std::string& message) {
      _lines.push_back({level, message});
    });
  }
  ~LogCapture() {
    // The sink holds a pointer to this object, so it has to be replaced before _lines is
    // destroyed.
    engine::Log::SetStandardError();
    engine::Log::SetEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<Line>& Lines() const { return _lines; }
  [[nodiscard]] std::size_t Count(engine::Log::Level level) const {
    return static_cast<std::size_t>(std::count_if(
        _lines.begin(), _lines.end(), [level](const Line& line) { return line.level == level; }));
  }
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
};
