/*
 * Turns a blocking document read into a callback, with one Start per platform. The desktop's runs
 * the read and the callback on a worker thread, one at a time. The browser's reads a file and
 * calls back before Start returns, and gives web addresses to emscripten_fetch, whose successes
 * and errors both end in Finish.
 */
#include "platform/remote_config/DocumentFetch.h"

#include <cstring>
#include <memory>
#include <utility>

#include "platform/remote_config/DocumentSource.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#endif

namespace platform {

DocumentFetch::~DocumentFetch() {
  Settle();
}

void DocumentFetch::Settle() {
  // A thread never started or already joined is not joinable, so repeated calls return at once.
  if (_worker.joinable()) _worker.join();
}

#ifdef __EMSCRIPTEN__

namespace {

void Finish(emscripten_fetch_t* fetch) {
  // Takes back ownership of the callback Start allocated, so it is freed on every path.
  std::unique_ptr<DocumentFetch::Done> done(static_cast<DocumentFetch::Done*>(fetch->userData));
  std::optional<std::string> text;
  std::string error;
  if (fetch->status != 200) {
    error = "the server answered " + std::to_string(fetch->status) + " for " + fetch->url;
  } else if (fetch->numBytes > DocumentSource::MAX_DOCUMENT_BYTES) {
    error = std::string(fetch->url) + " is larger than " +
            std::to_string(DocumentSource::MAX_DOCUMENT_BYTES) + " bytes";
  } else {
    text.emplace(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  // Closing frees the fetch with its data and url, so both results were copied out first.
  emscripten_fetch_close(fetch);
  (*done)(std::move(text), std::move(error));
}

}  // namespace

void DocumentFetch::Start(std::string source, Done done) {
  if (source.rfind("http://", 0) != 0 && source.rfind("https://", 0) != 0) {
    std::string error;
    std::optional<std::string> text = DocumentSource::Read(source, error);
    done(std::move(text), std::move(error));
    return;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned>(DocumentSource::TIMEOUT.count());
  // On the heap because the reply arrives after Start has returned.
  attributes.userData = new Done(std::move(done));
  attributes.onsuccess = Finish;
  attributes.onerror = Finish;
  emscripten_fetch(&attributes, source.c_str());
}

#else

void DocumentFetch::Start(std::string source, Done done) {
  // Assigning to a std::thread that is still joinable terminates the program, so the earlier
  // worker is joined first.
  Settle();
  _worker = std::thread([source = std::move(source), done = std::move(done)] {
    std::string error;
    std::optional<std::string> text = DocumentSource::Read(source, error);
    done(std::move(text), std::move(error));
  });
}

#endif

}  // namespace platform
