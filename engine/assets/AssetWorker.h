#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/ContentLoader.h"

namespace engine {

// The asset loader's one background thread: reads and parses content files in request order.
// Results are collected by the main thread; the worker never touches objects or the cache.
class AssetWorker {
 public:
  struct Finished {
    std::string reference;
    ContentLoader::Documents documents;
  };

  AssetWorker();
  // Joins the thread after the file in hand; queued reads are dropped.
  ~AssetWorker();
  AssetWorker(const AssetWorker&) = delete;
  AssetWorker& operator=(const AssetWorker&) = delete;

  void Enqueue(std::filesystem::path contentRoot, std::string reference);
  // The reads finished since the last call, in the order they finished.
  [[nodiscard]] std::vector<Finished> TakeFinished();
  // Blocks until nothing is queued or being read.
  void WaitIdle();

 private:
  struct Job {
    std::filesystem::path contentRoot;
    std::string reference;
  };

  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _queue;
  std::vector<Finished> _finished;
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace engine
