#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// A minimal HTTP/1.1 client over POSIX sockets, for documents on plain http:// servers (the
// remote configuration, a loopback server in tests). Blocking: call it from a worker thread.
class HttpClient {
 public:
  // GETs `url` ("http://host[:port][/path]"). Returns the body of a 200 response no longer than
  // `maxBodyBytes`; anything else (bad URL, unreachable, another status, a larger body, the
  // whole exchange taking longer than `timeout`) returns nothing and says why in `error`.
  static std::optional<std::string> Get(const std::string& url, std::size_t maxBodyBytes,
                                        std::chrono::milliseconds timeout, std::string& error);
};

}  // namespace platform
