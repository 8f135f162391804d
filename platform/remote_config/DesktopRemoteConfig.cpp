/*
 * Fetches a JSON document on a worker thread and applies it on the main thread. FetchAsync records
 * the callback and, unless a fetch is already pending, either posts an outcome directly or starts
 * the worker, which reads and parses. Both ways end in PostOutcome, whose queued task calls
 * State::Complete to store the values, set the status and run the callbacks. The status therefore
 * stays Pending until the queue is drained, even for a cached or offline result.
 */
#include "platform/remote_config/DesktopRemoteConfig.h"

#include <utility>

#include "engine/util/JsonText.h"
#include "engine/util/Log.h"
#include "platform/remote_config/DocumentSource.h"

namespace platform {

DesktopRemoteConfig::DesktopRemoteConfig(std::string source, bool offline,
                                         std::shared_ptr<MainThreadQueue> mainThread)
    : _source(std::move(source)), _offline(offline), _mainThread(std::move(mainThread)) {}

// The worker uses `this`, so it must finish before the members go; destroying a joinable
// std::thread would also end the program.
DesktopRemoteConfig::~DesktopRemoteConfig() {
  Settle();
}

void DesktopRemoteConfig::Settle() {
  if (_worker.joinable()) _worker.join();
}

void DesktopRemoteConfig::SetDefaultsAsync(const std::map<std::string, RemoteValue>& defaults) {
  _state->values.SetDefaults(defaults);
}

void DesktopRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                     std::function<void()> done) {
  bool running = _state->status == FetchStatus::Pending;
  _state->waiting.push_back(std::move(done));
  if (running) return;
  _state->status = FetchStatus::Pending;
  auto& last = _state->lastSuccess;
  // With an expiration of 3600, a success 600 seconds ago is reused; with 0 the source is read
  // again.
  if (last && cacheExpiration.count() > 0 &&
      std::chrono::steady_clock::now() - *last < cacheExpiration) {
    PostOutcome(std::nullopt, {});
    return;
  }
  // Without a network or a source the defaults are meant to apply: the fetch fails, as the
  // game expects, but nothing went wrong.
  if (_offline) {
    engine::Log::Info("remote config: offline; the defaults apply");
    PostOutcome(std::nullopt, "the network is unreachable");
  } else if (_source.empty()) {
    engine::Log::Info("remote config: no source configured; the defaults apply");
    PostOutcome(std::nullopt, "no source is configured");
  } else {
    StartWorker();
  }
}

void DesktopRemoteConfig::StartWorker() {
  // An earlier worker may have finished but still be joinable, and assigning over a joinable
  // thread terminates the program.
  Settle();
  _worker = std::thread([this, source = _source] {
    std::string error;
    Values values;
    if (auto text = DocumentSource::Read(source, error)) values = ParseDocument(*text, error);
    if (!values) engine::Log::Warning("remote config: fetch failed: ", error);
    PostOutcome(std::move(values), std::move(error));
  });
}

// An empty error with no values means "served from the cache".
void DesktopRemoteConfig::PostOutcome(Values fetched, std::string error) {
  _mainThread->Post([weak = std::weak_ptr<State>(_state), fetched = std::move(fetched),
                     error = std::move(error)]() mutable {
    // The locked pointer keeps the state alive through the callbacks, even if one of them destroys
    // the config object.
    if (auto state = weak.lock()) state->Complete(std::move(fetched), error);
  });
}

void DesktopRemoteConfig::State::Complete(Values fetched, const std::string& error) {
  // A cached outcome is a success but does not renew lastSuccess, so the cache still expires
  // counting from the last real read.
  bool fromCache = !fetched && error.empty();
  if (fetched) {
    values.SetFetched(std::move(*fetched));
    lastSuccess = std::chrono::steady_clock::now();
  }
  status = fetched || fromCache ? FetchStatus::Success : FetchStatus::Failure;
  // The list is emptied and the status set before any callback runs, so a callback may call
  // FetchAsync and begin a new fetch without disturbing this loop.
  auto continuations = std::exchange(waiting, {});
  for (auto& done : continuations) {
    if (done) done();
  }
}

std::optional<std::map<std::string, std::string>> DesktopRemoteConfig::ParseDocument(
    const std::string& text, std::string& error) {
  std::optional<nlohmann::json> parsed = engine::JsonText::Parse(text, error);
  if (!parsed) return std::nullopt;
  const nlohmann::json& document = *parsed;
  if (!document.is_object()) {
    error = "the document is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : document.items()) {
    // A member with no text form is skipped; the others are still kept.
    if (auto valueText = RemoteValueText(value)) values[key] = *valueText;
  }
  return values;
}

}  // namespace platform
