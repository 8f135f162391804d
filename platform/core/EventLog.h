#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The run's record of what the platform was asked to do, one JSON object per line, each
// starting with the frame it happened in: {"frame":F,"name":N,"params":{...}} for analytics
// events, {"frame":F,"scene":S} written by the program, notification and review lines. Lines
// are flushed one by one, so a crash loses nothing and a watcher can follow the file.
// Main thread only.
class EventLog {
 public:
  using FrameSource = std::function<std::uint64_t()>;

  // Records nothing; for runs without an events file.
  EventLog() = default;
  // Writes to `file`, emptied first: the file tells one run, never the tail of an earlier one.
  // `frame` tells the current frame. Opening never waits: a named pipe with no reader is
  // refused at once, with a message, and the run goes on without events.
  EventLog(const std::filesystem::path& file, FrameSource frame);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // False when a file was named but could not be opened for writing; OpenFailure says why.
  [[nodiscard]] bool IsWritable() const { return !_requested || _fd >= 0; }
  [[nodiscard]] const std::string& OpenFailure() const { return _openFailure; }

  // Writes {"frame":F, ...fields}; `fields` must be an object. Nothing happens without a file,
  // nor after a write failed (said once).
  void Write(const nlohmann::ordered_json& fields);

 private:
  void Open();

  std::filesystem::path _file;
  std::string _openFailure;
  int _fd = -1;
  FrameSource _frame;
  bool _requested = false;
};

}  // namespace platform
