/*
 * Queues load requests and hands the results back in a later frame. A request goes straight to
 * _ready when it is cached or its reference is refused, and otherwise waits in _reading until the
 * worker has read it. DeliverCompleted moves finished reads across, takes the requests made in
 * earlier frames, builds their templates and runs their callbacks. LoadNow bypasses both queues.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

AssetLoader::AssetLoader(Engine& engine) : _engine(engine) {}

// The worker is joined by its own destructor, after which no read can finish into this loader;
// requests still waiting are dropped with their callbacks, which may hold objects of a world
// that is going away.
AssetLoader::~AssetLoader() = default;

void AssetLoader::SetContentRoot(std::filesystem::path contentRoot) {
  _content.SetContentRoot(std::move(contentRoot));
}

const std::filesystem::path& AssetLoader::ContentRoot() const {
  return _content.ContentRoot();
}

void AssetLoader::AddValidator(std::string referencePrefix, ContentLoader::Validator validator) {
  _content.AddValidator(std::move(referencePrefix), std::move(validator));
}

std::uint64_t AssetLoader::CurrentFrame() const {
  return _engine.GetTime().FrameCount();
}

bool AssetLoader::IsCached(std::string_view reference) const {
  return _content.Cached(reference) != nullptr;
}

void AssetLoader::LoadAsync(std::string reference, Callback callback) {
  if (auto reading = _reading.find(reference); reading != _reading.end()) {
    // Joins the read under way, keeping the first request's frame number, so one result serves all
    // the callbacks.
    reading->second.callbacks.push_back(std::move(callback));
    return;
  }
  Request request{reference, CurrentFrame(), {}, {}};
  request.callbacks.push_back(std::move(callback));
  // Cached templates and references that name no file need no read: they wait only for the
  // next frame.
  if (IsCached(reference) || !ContentDocument::CheckReference(reference).empty()) {
    _ready.push_back(std::move(request));
    return;
  }
  // Enqueue comes first because the next line moves `reference` into the map.
  _worker.Enqueue(_content.ContentRoot(), reference);
  _reading.emplace(std::move(reference), std::move(request));
}

AssetResult AssetLoader::LoadNow(std::string_view reference) {
  return ToAssetResult(std::string(reference), _content.LoadTemplate(reference));
}

std::size_t AssetLoader::PendingCount() const {
  std::size_t count = 0;
  for (const Request& request : _ready) count += request.callbacks.size();
  for (const auto& [reference, request] : _reading) count += request.callbacks.size();
  return count;
}

void AssetLoader::DeliverCompleted() {
  // Every entry in _reading was requested before this call, so waiting for an idle worker lets all
  // of them be collected now.
  if (_lockstep && !_reading.empty()) _worker.WaitIdle();
  CollectFinishedReads();
  // The requests are moved out into a separate vector first, so a callback may call LoadAsync and
  // grow _ready or _reading without disturbing this loop.
  for (const Request& request : TakeDeliverable()) {
    AssetResult result = Complete(request);
    if (!result.Succeeded()) onLoadFailed.Raise(result);
    for (const Callback& callback : request.callbacks) {
      if (callback) callback(result);
    }
  }
}

void AssetLoader::CollectFinishedReads() {
  for (AssetWorker::Finished& finished : _worker.TakeFinished()) {
    auto reading = _reading.find(finished.reference);
    if (reading == _reading.end()) continue;
    reading->second.documents = std::move(finished.documents);
    _ready.push_back(std::move(reading->second));
    _reading.erase(reading);
  }
}

std::vector<AssetLoader::Request> AssetLoader::TakeDeliverable() {
  std::uint64_t now = CurrentFrame();
  // Stable, so callbacks run in the order their requests entered _ready. If now is 10 and the
  // frames are 9, 10, 9, both 9s are taken in order and the 10 stays for the next frame.
  auto waiting = std::stable_partition(
      _ready.begin(), _ready.end(), [now](const Request& request) { return request.frame < now; });
  std::vector<Request> deliverable(std::make_move_iterator(_ready.begin()),
                                   std::make_move_iterator(waiting));
  _ready.erase(_ready.begin(), waiting);
  return deliverable;
}

AssetResult AssetLoader::Complete(const Request& request) {
  auto document = request.documents.find(request.reference);
  // No document under this reference means the request was cached or refused, or the worker
  // returned none for it; LoadTemplate then supplies the template or the reason. Otherwise the
  // template is built from what the worker parsed, with all its documents at hand.
  if (document == request.documents.end()) {
    return ToAssetResult(request.reference, _content.LoadTemplate(request.reference));
  }
  return ToAssetResult(request.reference,
                       _content.BuildTemplate(document->second, request.documents));
}

AssetResult AssetLoader::ToAssetResult(std::string reference, const ContentResult& content) {
  return {content.ok ? AssetStatus::Success : AssetStatus::Failed, std::move(reference),
          content.root, content.message};
}

}  // namespace engine
