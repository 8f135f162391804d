#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// Reads a DocumentSource without holding up the frames. On a desktop the read runs on a worker
// thread. The browser build has no threads: there an http address goes through the page's own
// fetch, whose reply arrives between two frames, and a file (in the page's memory) is read at
// once.
class DocumentFetch {
 public:
  // The document's text, or nothing with the reason in `error`.
  using Done = std::function<void(std::optional<std::string> text, std::string error)>;

  DocumentFetch() = default;
  // Waits for a read still running.
  ~DocumentFetch();
  DocumentFetch(const DocumentFetch&) = delete;
  DocumentFetch& operator=(const DocumentFetch&) = delete;

  // Reads `source` once the read before is done; `done` is called once, from the worker thread
  // or from the browser's event loop, so it must only hand its outcome on.
  void Start(std::string source, Done done);
  // Waits for a read running on the worker, so that its outcome has been handed on.
  void Settle();

 private:
  std::thread _worker;
};

}  // namespace platform
