/*
 * Fetches one document with a blocking GET, using a single deadline for all socket waits. Get
 * splits the address, connects, sends the whole request and then feeds the received bytes to an
 * HttpReply, which alone judges the response. The sockets are non-blocking, so the waiting happens
 * in poll, and each wait gets only the time still left. Go by the returned optional and not by
 * `error`, which can hold text even after a success because Connect writes it in advance.
 */
#include "platform/remote_config/HttpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/remote_config/HttpReply.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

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
    // from_chars stops at the first character that is no digit, so "80x" parses as 80 and is
    // refused by the end check. An empty port, as in "host:", fails to parse.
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
  // The path goes unchanged into the request line, where a space or a line break would end it
  // early.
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
  // A copy would close the same descriptor twice.
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  [[nodiscard]] int Fd() const { return _fd; }

 private:
  int _fd;
};

// Clamped at 0 because poll takes a negative timeout as "wait without limit"; once the deadline
// has passed, poll only checks and returns.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// True means that poll reported something, which may also be an error or a hang-up; the caller's
// next socket call finds out which. A signal restarts the wait with the time left computed afresh,
// so interruptions don't extend the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  while (true) {
    int ready = poll(&p, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// Tries the resolved addresses in order and returns the first descriptor that connects, which the
// caller then owns, or -1. All attempts share the one deadline, so a slow address uses up time for
// those after it.
int Connect(const Url& url, Clock::time_point deadline, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found); rc != 0) {
    error = "cannot resolve " + url.host + ": " + gai_strerror(rc);
    return -1;
  }
  // Set before the loop so that each way of failing below reports it.
  error = "cannot connect to " + url.host + ":" + url.port;
  int connected = -1;
  for (addrinfo* a = found; a && connected < 0; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
      // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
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
    // send may take only part of the data, hence the running offset. With MSG_NOSIGNAL a peer that
    // has closed gives an error here instead of a SIGPIPE that would end the process.
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Feeds what arrives to `reply` until it is complete or refused.
void Receive(int fd, HttpReply& reply, Clock::time_point deadline, std::string& error) {
  char chunk[8192];
  while (reply.Current() == HttpReply::State::Incomplete) {
    if (!WaitFor(fd, POLLIN, deadline)) {
      error = reply.HeadRead() ? "timed out or failed while reading" : "no complete response";
      return;
    }
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0) {
      error = "timed out or failed while reading";
      return;
    }
    if (n == 0) {
      // End moves the reply out of Incomplete either way, so the loop stops after the peer closes.
      reply.End();
    } else {
      reply.Add(std::string_view(chunk, static_cast<std::size_t>(n)));
    }
  }
  if (reply.Current() == HttpReply::State::Refused) error = reply.Error();
}

}  // namespace

std::optional<std::string> HttpClient::Get(const std::string& text, std::size_t maxBodyBytes,
                                           std::chrono::milliseconds timeout, std::string& error) {
  auto url = ParseUrl(text, error);
  if (!url) return std::nullopt;
  Clock::time_point deadline = Clock::now() + timeout;
  Socket socket(Connect(*url, deadline, error));
  if (socket.Fd() < 0) return std::nullopt;

  // "Connection: close" asks the server to close after the reply, which is how a body without a
  // stated length ends.
  std::string request = "GET " + url->path + " HTTP/1.1\r\nHost: " + url->host + ":" + url->port +
                        "\r\nAccept: application/json\r\nConnection: close\r\n"
                        "User-Agent: kavelo\r\n\r\n";
  if (!SendAll(socket.Fd(), request, deadline)) {
    error = "cannot send the request";
    return std::nullopt;
  }

  HttpReply reply(maxBodyBytes);
  Receive(socket.Fd(), reply, deadline, error);
  if (reply.Current() != HttpReply::State::Complete) return std::nullopt;
  return reply.Body();
}

}  // namespace platform
