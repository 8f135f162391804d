#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/AssetWorker.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/EventList.h"

namespace engine {

class Engine;

// Loads content templates by reference ("levels/kavelo/level_01.json", relative to the content
// root, KAVELO_CONTENT_DIR unless set) without blocking the frame loop. A worker thread reads
// and parses the file; the main thread builds the template from the parsed document (which
// touches no world state) and runs the completion callback in DeliverCompleted, which the
// engine calls at the start of every frame. A completion always arrives in a later frame than
// its request. Templates stay cached: a second load of a reference reads nothing and completes
// at the next frame.
//
// Lockstep (on by default): DeliverCompleted first waits for the worker to finish the loads
// requested in earlier frames, so every load completes exactly at the next frame whatever the
// disk does: headless runs and tests stay deterministic. A windowed program that would rather
// let a slow load slip a frame than wait turns it off.
class AssetLoader {
 public:
  using Callback = std::function<void(const AssetResult&)>;

  explicit AssetLoader(Engine& engine);
  // Stops the worker: a file being read is finished and dropped; callbacks still waiting never
  // run.
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  void SetContentRoot(std::filesystem::path contentRoot);
  [[nodiscard]] const std::filesystem::path& ContentRoot() const;
  // Game-level rules for templates whose reference starts with `referencePrefix`.
  void AddValidator(std::string referencePrefix, ContentLoader::Validator validator);

  // Starts loading `reference`; `callback` runs on the main thread in a later frame with the
  // status, the template and, on failure, the reason. Several requests for a reference not yet
  // loaded share one read.
  void LoadAsync(std::string reference, Callback callback);
  // Loads at once on the calling (main) thread, through the same cache: for tools and tests.
  AssetResult LoadNow(std::string_view reference);
  [[nodiscard]] bool IsCached(std::string_view reference) const;

  // Runs the callbacks of the loads that finished since the last frame. Called by the engine
  // at the start of each frame; loads started from a callback complete in a later frame.
  void DeliverCompleted();

  void SetLockstep(bool lockstep) { _lockstep = lockstep; }
  [[nodiscard]] bool Lockstep() const { return _lockstep; }
  // Blocks until the worker has read everything asked of it (tools, tests).
  void WaitIdle() { _worker.WaitIdle(); }
  // Requests whose callbacks have not run yet.
  [[nodiscard]] std::size_t PendingCount() const;

  [[nodiscard]] ContentLoader& Content() { return _content; }

  // Raised once for each asynchronous load that fails, before its callbacks run: a tool can
  // treat broken content as fatal where a player's game goes on without it.
  EventList<const AssetResult&> onLoadFailed;

 private:
  struct Request {
    std::string reference;
    std::uint64_t frame = 0;
    std::vector<Callback> callbacks;
    // What the worker read; empty for a request served from the cache or refused unread.
    ContentLoader::Documents documents;
  };

  [[nodiscard]] std::uint64_t CurrentFrame() const;
  void CollectFinishedReads();
  [[nodiscard]] std::vector<Request> TakeDeliverable();
  AssetResult Complete(const Request& request);
  static AssetResult ToAssetResult(std::string reference, const ContentResult& content);

  Engine& _engine;
  ContentLoader _content;
  AssetWorker _worker;
  bool _lockstep = true;
  // Requests read by the worker or served from the cache, waiting for a later frame.
  std::vector<Request> _ready;
  // Requests the worker is reading, by reference.
  std::map<std::string, Request, std::less<>> _reading;
};

}  // namespace engine
