/*
 * Writes the run's events as one JSON object per line, stamped with the current frame, or 0
 * without a frame source. A file that cannot be opened is reported once, and later writes do
 * nothing.
 */
#include "platform/core/EventLog.h"

#include "engine/util/Log.h"

namespace platform {

EventLog::EventLog(const std::filesystem::path& file, FrameSource frame)
    : _frame(std::move(frame)), _requested(!file.empty()) {
  if (!_requested) return;
  _out.open(file, std::ios::trunc);
  if (!_out.is_open()) engine::Log::Error("events: cannot open ", file.string(), " for writing");
}

void EventLog::Write(const nlohmann::ordered_json& fields) {
  if (!_out.is_open() || !fields.is_object()) return;
  nlohmann::ordered_json line;
  line["frame"] = _frame ? _frame() : 0;
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 is replaced instead of making dump throw; the indent of -1 keeps the object on
  // one line.
  _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  _out.flush();
}

}  // namespace platform
