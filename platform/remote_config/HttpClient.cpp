#include "platform/remote_config/HttpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Headers larger than this are not a configuration server's.
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;

struct Url {
  std::string host;
  std::string port = "80";
  std::string path = "/";
};

std::optional<Url> ParseUrl(const std::string& text, std::string& error) {
  constexpr std::string_view SCHEME = "http://";
  if (text.rfind(SCHEME, 0) != 0) {
    error = "only http:// addresses are supported";
    return std::nullopt;
  }
  std::string rest = text.substr(SCHEME.size());
  Url url;
  std::size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  if (slash != std::string::npos) url.path = rest.substr(slash);
  std::size_t colon = authority.rfind(':');
  if (colon != std::string::npos) {
    url.port = authority.substr(colon + 1);
    authority.resize(colon);
    int port = 0;
    auto [end, ec] = std::from_chars(url.port.data(), url.port.data() + url.port.size(), port);
    if (ec != std::errc() || end != url.port.data() + url.port.size() || port < 1 || port > 65535) {
      error = "bad port '" + url.port + "'";
      return std::nullopt;
    }
  }
  url.host = authority;
  if (url.host.empty()) {
    error = "no host";
    return std::nullopt;
  }
  if (url.path.find_first_of("\r\n ") != std::string::npos) {
    error = "bad path";
    return std::nullopt;
  }
  return url;
}

// Closes the descriptor when the exchange ends, whichever way it ends.
class Socket {
 public:
  explicit Socket(int fd) : _fd(fd) {}
  ~Socket() {
    if (_fd >= 0) close(_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  [[nodiscard]] int Fd() const { return _fd; }

 private:
  int _fd;
};

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  while (true) {
    int ready = poll(&p, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

int Connect(const Url& url, Clock::time_point deadline, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found); rc != 0) {
    error = "cannot resolve " + url.host + ": " + gai_strerror(rc);
    return -1;
  }
  error = "cannot connect to " + url.host + ":" + url.port;
  int connected = -1;
  for (addrinfo* a = found; a && connected < 0; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
      int soError = 0;
      socklen_t length = sizeof soError;
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
      rc = soError == 0 ? 0 : -1;
    }
    if (rc == 0) {
      connected = fd;
    } else {
      close(fd);
    }
  }
  freeaddrinfo(found);
  return connected;
}

bool SendAll(int fd, const std::string& data, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    if (!WaitFor(fd, POLLOUT, deadline)) return false;
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

enum class ReadResult { Data, End, Failed };

// Appends what arrives to `buffer`.
ReadResult ReadSome(int fd, std::string& buffer, Clock::time_point deadline) {
  char chunk[8192];
  while (true) {
    if (!WaitFor(fd, POLLIN, deadline)) return ReadResult::Failed;
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0) return ReadResult::Failed;
    if (n == 0) return ReadResult::End;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return ReadResult::Data;
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct Head {
  int status = 0;
  std::optional<std::size_t> contentLength;
  bool chunked = false;
};

std::optional<Head> ParseHead(const std::string& head, std::string& error) {
  Head parsed;
  std::size_t lineEnd = head.find("\r\n");
  std::string statusLine = head.substr(0, lineEnd);
  if (statusLine.rfind("HTTP/1.", 0) != 0 || statusLine.size() < 12) {
    error = "not an HTTP response";
    return std::nullopt;
  }
  auto [end, ec] = std::from_chars(statusLine.data() + 9, statusLine.data() + 12, parsed.status);
  if (ec != std::errc()) {
    error = "not an HTTP response";
    return std::nullopt;
  }
  std::size_t at = lineEnd;
  while (at != std::string::npos && at + 2 < head.size()) {
    std::size_t next = head.find("\r\n", at + 2);
    std::string line = head.substr(at + 2, next == std::string::npos ? next : next - at - 2);
    at = next;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = Lower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    if (name == "content-length") {
      std::size_t length = 0;
      auto [e, c] = std::from_chars(value.data(), value.data() + value.size(), length);
      if (c != std::errc()) {
        error = "bad Content-Length";
        return std::nullopt;
      }
      parsed.contentLength = length;
    } else if (name == "transfer-encoding" && Lower(value).find("chunked") != std::string::npos) {
      parsed.chunked = true;
    }
  }
  return parsed;
}

// Decodes a chunked body. Nothing when it is malformed or incomplete.
std::optional<std::string> DecodeChunked(const std::string& raw) {
  std::string body;
  std::size_t at = 0;
  while (true) {
    std::size_t lineEnd = raw.find("\r\n", at);
    if (lineEnd == std::string::npos) return std::nullopt;
    std::size_t size = 0;
    auto [end, ec] = std::from_chars(raw.data() + at, raw.data() + lineEnd, size, 16);
    if (ec != std::errc()) return std::nullopt;
    at = lineEnd + 2;
    if (size == 0) return body;
    if (raw.size() < at + size + 2) return std::nullopt;
    body.append(raw, at, size);
    at += size + 2;
  }
}

std::optional<std::string> ReadBody(int fd, const Head& head, std::string body,
                                    std::size_t maxBodyBytes, Clock::time_point deadline,
                                    std::string& error) {
  const std::string tooBig = "body larger than " + std::to_string(maxBodyBytes) + " bytes";
  if (head.contentLength && *head.contentLength > maxBodyBytes) {
    error = tooBig;
    return std::nullopt;
  }
  // A chunked body carries a few bytes of framing per chunk; allow generously for it.
  std::size_t rawLimit = head.chunked ? maxBodyBytes * 2 + 4096 : maxBodyBytes;
  while (!head.contentLength || body.size() < *head.contentLength) {
    if (body.size() > rawLimit) {
      error = tooBig;
      return std::nullopt;
    }
    if (head.chunked && body.size() >= 5 && body.ends_with("0\r\n\r\n") && DecodeChunked(body)) {
      break;
    }
    ReadResult r = ReadSome(fd, body, deadline);
    if (r == ReadResult::End) break;
    if (r == ReadResult::Failed) {
      error = "timed out or failed while reading";
      return std::nullopt;
    }
  }
  if (head.contentLength) {
    if (body.size() < *head.contentLength) {
      error = "the body ended early";
      return std::nullopt;
    }
    body.resize(*head.contentLength);
  }
  if (head.chunked) {
    auto decoded = DecodeChunked(body);
    if (!decoded) {
      error = "bad chunked body";
      return std::nullopt;
    }
    body = std::move(*decoded);
  }
  if (body.size() > maxBodyBytes) {
    error = tooBig;
    return std::nullopt;
  }
  return body;
}

}  // namespace

std::optional<std::string> HttpClient::Get(const std::string& text, std::size_t maxBodyBytes,
                                           std::chrono::milliseconds timeout, std::string& error) {
  auto url = ParseUrl(text, error);
  if (!url) return std::nullopt;
  Clock::time_point deadline = Clock::now() + timeout;
  Socket socket(Connect(*url, deadline, error));
  if (socket.Fd() < 0) return std::nullopt;

  std::string request = "GET " + url->path + " HTTP/1.1\r\nHost: " + url->host + ":" + url->port +
                        "\r\nAccept: application/json\r\nConnection: close\r\n"
                        "User-Agent: kavelo\r\n\r\n";
  if (!SendAll(socket.Fd(), request, deadline)) {
    error = "cannot send the request";
    return std::nullopt;
  }

  std::string received;
  std::size_t headEnd = std::string::npos;
  while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
    if (received.size() > MAX_HEADER_BYTES) {
      error = "response headers too large";
      return std::nullopt;
    }
    if (ReadSome(socket.Fd(), received, deadline) != ReadResult::Data) {
      error = "no complete response";
      return std::nullopt;
    }
  }
  auto head = ParseHead(received.substr(0, headEnd), error);
  if (!head) return std::nullopt;
  if (head->status != 200) {
    error = "the server answered " + std::to_string(head->status);
    return std::nullopt;
  }
  return ReadBody(socket.Fd(), *head, received.substr(headEnd + 4), maxBodyBytes, deadline, error);
}

}  // namespace platform
