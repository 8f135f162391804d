#include "platform/notifications/DesktopLocalNotifications.h"

#include <algorithm>
#include <system_error>

#include "engine/util/AtomicFile.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"
#include "engine/util/TextFile.h"

namespace platform {

namespace {

using Clock = std::chrono::system_clock;

// The cast drops any fraction of a millisecond, so a reloaded time can differ from the scheduled
// one by less than a millisecond.
std::int64_t ToUnixMilliseconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The file may say any 64-bit number; the clock counts in units far finer than milliseconds,
// so a time beyond what it can hold is taken as the farthest it can (a notification that never
// comes, or one long due) instead of overflowing.
Clock::time_point FromUnixMilliseconds(std::int64_t ms) {
  using std::chrono::milliseconds;
  // Both limits are rounded toward zero, so converting them back cannot overflow. With a 64-bit
  // nanosecond clock LATEST is 9223372036854 ms.
  constexpr std::int64_t LATEST =
      std::chrono::duration_cast<milliseconds>(Clock::duration::max()).count();
  constexpr std::int64_t EARLIEST =
      std::chrono::duration_cast<milliseconds>(Clock::duration::min()).count();
  return Clock::time_point(
      std::chrono::duration_cast<Clock::duration>(milliseconds(std::clamp(ms, EARLIEST, LATEST))));
}

// The delay is not written, as fireAt already includes it. The keys must match those FromJson asks
// for, or the saved list is refused at the next start.
nlohmann::ordered_json ToJson(const DesktopLocalNotifications::Scheduled& s) {
  const LocalNotification& n = s.notification;
  return {{"channel", n.channelId},
          {"title", n.title},
          {"body", n.body},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"customData", n.customData},
          {"fireAtMs", ToUnixMilliseconds(s.fireAt)}};
}

// The member `key` of the object `j` when it is a string; null when absent or of another type.
const std::string* TextOf(const nlohmann::json& j, const char* key) {
  // On a value that is not an object find returns end(), so a stray number in the list gives null
  // here. The pointer refers into `j` and is valid only as long as `j` is.
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Reads one pending entry; nothing when a field is missing or of the wrong type.
std::optional<DesktopLocalNotifications::Scheduled> FromJson(const nlohmann::json& j) {
  auto text = [&](const char* key) { return TextOf(j, key); };
  // Each of these texts must be present, though it may be empty.
  const char* keys[] = {"channel", "title", "body", "smallIcon", "largeIcon", "customData"};
  for (const char* key : keys) {
    if (!text(key)) return std::nullopt;
  }
  auto fireAt = j.find("fireAtMs");
  if (fireAt == j.end() || !fireAt->is_number_integer()) return std::nullopt;
  DesktopLocalNotifications::Scheduled s;
  // The values follow the member order of LocalNotification; the empty braces are the delay, left
  // at zero because fireAt carries the time.
  s.notification = {*text("channel"),   *text("title"),     *text("body"),      {},
                    *text("smallIcon"), *text("largeIcon"), *text("customData")};
  s.fireAt = FromUnixMilliseconds(fireAt->get<std::int64_t>());
  return s;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(const std::filesystem::path& dataDir,
                                                     std::shared_ptr<const WallClock> clock,
                                                     std::shared_ptr<EventLog> log)
    : _file(dataDir.empty() ? std::filesystem::path() : dataDir / FILE_NAME),
      _clock(std::move(clock)),
      _log(log ? std::move(log) : std::make_shared<EventLog>()) {
  if (!_file.empty()) RemoveLeftovers();
  Load();
}

// A run killed while it replaced the list leaves its neighbour; the next start clears them.
void DesktopLocalNotifications::RemoveLeftovers() const {
  if (const std::size_t removed = engine::AtomicFile::RemoveLeftovers(_file)) {
    engine::Log::Info("notifications: removed ", removed, " unfinished copies of ", _file.string());
  }
}

void DesktopLocalNotifications::CancelAllPending() {
  // Logged before the clear, while the count is still known.
  _log->Write({{"notification", "cancelled"}, {"count", _pending.size()}});
  _pending.clear();
  Save();
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  // An id already known is overwritten in place, so registering the same channel at each start
  // does not grow the list.
  if (auto it = std::find_if(_channels.begin(), _channels.end(), same); it != _channels.end()) {
    *it = channel;
  } else {
    _channels.push_back(channel);
  }
  Save();
}

void DesktopLocalNotifications::Send(const LocalNotification& notification) {
  if (!HasChannel(notification.channelId)) {
    engine::Log::Warning("notifications: no channel '", notification.channelId, "'; '",
                         notification.title, "' dropped");
    return;
  }
  // The delay counts 100 ns ticks and is converted to the clock's own unit: 50,000,000 ticks add 5
  // seconds to the present time.
  Scheduled s{notification,
              _clock->Now() + std::chrono::duration_cast<Clock::duration>(notification.delay)};
  _pending.push_back(s);
  Save();
  double seconds = std::chrono::duration<double>(notification.delay).count();
  _log->Write({{"notification", "scheduled"},
               {"channel", notification.channelId},
               {"title", notification.title},
               {"body", notification.body},
               {"delaySeconds", seconds}});
}

void DesktopLocalNotifications::Batch(const std::function<void()>& changes) {
  ++_batchDepth;
  changes();
  if (--_batchDepth > 0 || !_savedInBatch) return;
  _savedInBatch = false;
  Write();
}

void DesktopLocalNotifications::DeliverDue() {
  // The clock is read once, so the entries logged below are exactly those erased afterwards; a
  // second reading could erase one that came due in between without delivering it.
  Clock::time_point now = _clock->Now();
  auto due = [now](const Scheduled& s) { return s.fireAt <= now; };
  // This runs every frame, so the file is rewritten only when something was delivered.
  if (std::none_of(_pending.begin(), _pending.end(), due)) return;
  for (const Scheduled& s : _pending) {
    if (!due(s)) continue;
    engine::Log::Info("notification: ", s.notification.title, " - ", s.notification.body);
    _log->Write({{"notification", "delivered"},
                 {"title", s.notification.title},
                 {"body", s.notification.body}});
  }
  std::erase_if(_pending, due);
  Save();
}

bool DesktopLocalNotifications::HasChannel(const std::string& id) const {
  return std::any_of(_channels.begin(), _channels.end(),
                     [&](const NotificationChannel& c) { return c.id == id; });
}

void DesktopLocalNotifications::Load() {
  if (_file.empty()) return;
  // Only a file that is plainly not there starts an empty list; anything that cannot even be
  // looked at (a loop of symbolic links) is read, and so named, below.
  std::error_code unseen;
  if (!std::filesystem::exists(_file, unseen) && !unseen) return;
  std::string error;
  std::optional<std::string> text = engine::TextFile::Read(_file, error);
  if (!text) {
    // Whatever is there (a directory, a file we may not read) is the user's: leave it alone
    // and keep this run's notifications in memory.
    engine::Log::Warning("notifications: ", error, "; notifications are kept for this run only");
    _file.clear();
    return;
  }
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning("notifications: ", _file.string(), ": ", why,
                         "; starting with no pending notifications");
    _channels.clear();
    _pending.clear();
  };
  std::optional<nlohmann::json> parsed = engine::JsonText::Parse(*text, error);
  if (!parsed) return refuse(error);
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) return refuse("not a JSON object");
  const nlohmann::json& channels = doc.value("channels", nlohmann::json::array());
  const nlohmann::json& pending = doc.value("pending", nlohmann::json::array());
  if (!channels.is_array() || !pending.is_array()) return refuse("channels/pending not lists");
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const nlohmann::json& c = channels[i];
    if (!c.is_object() || !TextOf(c, "id")) {
      return refuse("channels[" + std::to_string(i) + "]: needs an id");
    }
    const std::string* name = TextOf(c, "name");
    const std::string* description = TextOf(c, "description");
    _channels.push_back({*TextOf(c, "id"), name ? *name : "", description ? *description : ""});
  }
  Clock::time_point now = _clock->Now();
  std::size_t passed = 0;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    auto s = FromJson(pending[i]);
    if (!s) return refuse("pending[" + std::to_string(i) + "]: missing or mistyped field");
    if (s->fireAt <= now) {
      ++passed;
    } else {
      _pending.push_back(std::move(*s));
    }
  }
  if (passed > 0) engine::Log::Info("notifications: ", passed, " came due while closed");
}

void DesktopLocalNotifications::Save() {
  if (_batchDepth > 0) {
    _savedInBatch = true;
    return;
  }
  Write();
}

// Replaced whole, so a crash or a full disk leaves the old list or the new one, never half of one.
void DesktopLocalNotifications::Write() const {
  if (_file.empty()) return;
  nlohmann::ordered_json doc;
  doc["channels"] = nlohmann::ordered_json::array();
  for (const NotificationChannel& c : _channels) {
    doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  }
  doc["pending"] = nlohmann::ordered_json::array();
  for (const Scheduled& s : _pending) doc["pending"].push_back(ToJson(s));
  std::string error;
  if (!engine::AtomicFile::Write(_file, doc.dump(2) + '\n', error)) {
    engine::Log::Warning("notifications: ", error, "; the file keeps its previous list");
  }
}

}  // namespace platform
