#include "platform/core/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/util/Log.h"

namespace platform {

EventLog::EventLog(const std::filesystem::path& file, FrameSource frame)
    : _file(file), _frame(std::move(frame)), _requested(!file.empty()) {
  if (_requested) Open();
}

EventLog::~EventLog() {
  if (_fd >= 0) close(_fd);
}

// Non-blocking, so that a named pipe nobody reads is refused (ENXIO) instead of holding the
// run before its first frame; once open, writes block as they would on any pipe or file, so a
// slow reader loses no line.
void EventLog::Open() {
  _fd = open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (_fd < 0) {
    const int failure = errno;
    _openFailure = failure == ENXIO ? "a named pipe that nobody reads" : std::strerror(failure);
    engine::Log::Error("events: cannot open ", _file.string(), " for writing (", _openFailure, ")");
    return;
  }
  const int flags = fcntl(_fd, F_GETFL);
  if (flags >= 0) fcntl(_fd, F_SETFL, flags & ~O_NONBLOCK);
}

void EventLog::Write(const nlohmann::ordered_json& fields) {
  if (_fd < 0 || !fields.is_object()) return;
  nlohmann::ordered_json line;
  line["frame"] = _frame ? _frame() : 0;
  for (auto& [key, value] : fields.items()) line[key] = value;
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t wrote = ::write(_fd, rest.data(), rest.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      engine::Log::Error("events: cannot write ", _file.string(), " (", std::strerror(errno),
                         "); no more events are written");
      close(_fd);
      _fd = -1;
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

}  // namespace platform
