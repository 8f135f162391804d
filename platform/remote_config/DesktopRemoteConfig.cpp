/*
 * Each fetch follows one path: the continuation joins a waiting list, an outcome is found (from
 * the cache, refused at once, or read and parsed), and a task on the main-thread queue applies it
 * to the shared State. Outcomes known at once are posted too, so their continuations also wait for
 * the queue to be drained. The read's callback holds only the queue and a weak pointer, leaving
 * changes of State to the main thread.
 */
#include "platform/remote_config/DesktopRemoteConfig.h"

#include <utility>

#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

namespace platform {

DesktopRemoteConfig::DesktopRemoteConfig(std::string source, bool offline,
                                         std::shared_ptr<MainThreadQueue> mainThread)
    : _source(std::move(source)), _offline(offline), _mainThread(std::move(mainThread)) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  Settle();
}

void DesktopRemoteConfig::Settle() {
  _fetch.Settle();
}

void DesktopRemoteConfig::SetDefaultsAsync(const std::map<std::string, RemoteValue>& defaults) {
  _state->values.SetDefaults(defaults);
}

void DesktopRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                     std::function<void()> done) {
  // While a fetch is pending, a further call adds just its continuation; its cacheExpiration is
  // not looked at.
  bool running = _state->status == FetchStatus::Pending;
  _state->waiting.push_back(std::move(done));
  if (running) return;
  _state->status = FetchStatus::Pending;
  auto& last = _state->lastSuccess;
  // With an expiration of 3600 s, a success 600 s old is served from the cache and one exactly
  // 3600 s old is not; zero skips the cache.
  if (last && cacheExpiration.count() > 0 &&
      std::chrono::steady_clock::now() - *last < cacheExpiration) {
    PostOutcome(_mainThread, _state, std::nullopt, {});
    return;
  }
  // Without a network or a source the defaults are meant to apply: the fetch fails, as the
  // game expects, but nothing went wrong.
  if (_offline) {
    engine::Log::Info("remote config: offline; the defaults apply");
    PostOutcome(_mainThread, _state, std::nullopt, "the network is unreachable");
  } else if (_source.empty()) {
    engine::Log::Info("remote config: no source configured; the defaults apply");
    PostOutcome(_mainThread, _state, std::nullopt, "no source is configured");
  } else {
    StartFetch();
  }
}

// The fetch may end after this object is gone (in the browser nothing waits for it), so its
// outcome holds the queue and the state, not this.
void DesktopRemoteConfig::StartFetch() {
  _fetch.Start(_source, [mainThread = _mainThread, state = std::weak_ptr<State>(_state)](
                            std::optional<std::string> text, std::string error) {
    Values values;
    // A failed read keeps its own reason in `error`; a failed parse puts its reason there instead.
    if (text) values = ParseDocument(*text, error);
    if (!values) engine::Log::Warning("remote config: fetch failed: ", error);
    PostOutcome(mainThread, state, std::move(values), std::move(error));
  });
}

// An empty error with no values means "served from the cache".
void DesktopRemoteConfig::PostOutcome(const std::shared_ptr<MainThreadQueue>& mainThread,
                                      std::weak_ptr<State> state, Values fetched,
                                      std::string error) {
  mainThread->Post(
      [weak = std::move(state), fetched = std::move(fetched), error = std::move(error)]() mutable {
        // The locked pointer keeps State alive until Complete returns, even if a continuation
        // destroys the DesktopRemoteConfig.
        if (auto state = weak.lock()) state->Complete(std::move(fetched), error);
      });
}

void DesktopRemoteConfig::State::Complete(Values fetched, const std::string& error) {
  bool fromCache = !fetched && error.empty();
  if (fetched) {
    values.SetFetched(std::move(*fetched));
    // Only a real fetch renews this time; an answer from the cache does not prolong the cache's
    // life.
    lastSuccess = std::chrono::steady_clock::now();
  }
  // `fetched` still tests true here after the move above, which emptied the map but not the
  // optional.
  status = fetched || fromCache ? FetchStatus::Success : FetchStatus::Failure;
  // The status is set and the list emptied before any continuation runs, so one that calls
  // FetchAsync again starts a new fetch instead of growing the vector being walked.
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
  // {"a": 5, "b": null} yields only "a" with the text "5"; a null member is left out, not stored
  // as empty text.
  for (const auto& [key, value] : document.items()) {
    if (auto valueText = RemoteValueText(value)) values[key] = *valueText;
  }
  return values;
}

}  // namespace platform
