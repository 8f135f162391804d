#include "engine/assets/AssetWorker.h"

namespace engine {

// The browser build has no threads (a std::thread there throws): each read runs inside the call
// that asks for it, and is delivered at the start of a later frame as the worker's would be.
#ifdef __EMSCRIPTEN__

AssetWorker::AssetWorker() = default;

AssetWorker::~AssetWorker() = default;

void AssetWorker::Enqueue(std::filesystem::path contentRoot, std::string reference) {
  std::lock_guard lock(_mutex);
  _finished.push_back({reference, ContentLoader::ReadWithTemplates(contentRoot, reference)});
}

void AssetWorker::WaitIdle() {}

#else

// Run uses the mutex and queue at once, so `_thread` must stay the last member declared.
AssetWorker::AssetWorker() : _thread([this] { Run(); }) {}

AssetWorker::~AssetWorker() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _queue.clear();
  }
  _wake.notify_all();
  _thread.join();
}

void AssetWorker::Enqueue(std::filesystem::path contentRoot, std::string reference) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back({std::move(contentRoot), std::move(reference)});
  }
  _wake.notify_one();
}

void AssetWorker::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _stopping || (_queue.empty() && !_busy); });
}

void AssetWorker::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
    if (_stopping) break;
    Job job = std::move(_queue.front());
    _queue.pop_front();
    _busy = true;
    lock.unlock();
    Finished finished{job.reference,
                      ContentLoader::ReadWithTemplates(job.contentRoot, job.reference)};
    lock.lock();
    _busy = false;
    if (_stopping) break;
    _finished.push_back(std::move(finished));
    if (_queue.empty()) _idle.notify_all();
  }
  _idle.notify_all();
}

#endif

std::vector<AssetWorker::Finished> AssetWorker::TakeFinished() {
  std::lock_guard lock(_mutex);
  return std::exchange(_finished, {});
}

}  // namespace engine
