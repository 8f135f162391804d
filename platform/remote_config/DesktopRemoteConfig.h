#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/remote_config/DocumentFetch.h"
#include "platform/remote_config/RemoteConfig.h"
#include "platform/remote_config/RemoteValueStore.h"

namespace platform {

// The desktop's remote configuration: the "server" is a JSON object read from a file path or an
// http:// address (DocumentSource), each member a key. The read and the parse run away from the
// frames (DocumentFetch); the outcome reaches the main thread through the main-thread queue.
// Offline, or without a source, every fetch fails, with a note rather than a warning: the defaults
// are meant to apply then. A fetch asked for while one is running completes with it.
class DesktopRemoteConfig : public RemoteConfig {
 public:
  DesktopRemoteConfig(std::string source, bool offline,
                      std::shared_ptr<MainThreadQueue> mainThread);
  // Waits for a fetch still running; the reads are bounded by DocumentSource::TIMEOUT.
  ~DesktopRemoteConfig() override;
  DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
  DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;

  // Waits for a fetch still running, so that its outcome is posted before the queue is next
  // drained: headless runs call it every frame and see each fetch complete on the frame after
  // the one that asked for it.
  void Settle();

  void SetDefaultsAsync(const std::map<std::string, RemoteValue>& defaults) override;
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) override;
  [[nodiscard]] FetchStatus LastFetchStatus() const override { return _state->status; }
  void ActivateAsync() override { _state->values.Activate(); }
  [[nodiscard]] std::string GetValue(const std::string& key) const override {
    return _state->values.Get(key);
  }

  // Parses a fetched document: a JSON object whose members become the values (as text).
  static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text,
                                                                         std::string& error);

 private:
  using Values = std::optional<std::map<std::string, std::string>>;
  // State the main-thread delivery reaches through a weak pointer, so a delivery drained after
  // this object is gone does nothing.
  struct State {
    RemoteValueStore values;
    FetchStatus status = FetchStatus::NoFetchYet;
    std::vector<std::function<void()>> waiting;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess;
    void Complete(Values fetched, const std::string& error);
  };

  void StartFetch();
  static void PostOutcome(const std::shared_ptr<MainThreadQueue>& mainThread,
                          std::weak_ptr<State> state, Values fetched, std::string error);

  std::string _source;
  bool _offline;
  std::shared_ptr<MainThreadQueue> _mainThread;
  std::shared_ptr<State> _state = std::make_shared<State>();
  DocumentFetch _fetch;
};

}  // namespace platform
