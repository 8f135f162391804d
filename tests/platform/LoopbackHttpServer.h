/*
 * Binds and listens in the constructor, so the port is known and clients can connect as soon as it
 * returns, then answers them one at a time on a background thread. That thread reads each request
 * up to its blank line, sends the fixed response and closes. The owner and the thread share the
 * atomic stop flag and counter; the other members are set before the thread starts.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A one-response HTTP server on 127.0.0.1 (an ephemeral port) for tests: every connection gets
// `response` (the raw bytes, status line included) and is closed. It stops when destroyed, or
// by itself after `lifetime`, so a test that never connects cannot hang.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(std::string response,
                              std::chrono::milliseconds lifetime = std::chrono::seconds(10))
      : _response(std::move(response)) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // On failure the port stays 0 and no thread starts.
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 4) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    _port = ntohs(address.sin_port);
    // Started last because Serve reads _listener without a lock.
    _thread = std::thread([this, lifetime] { Serve(std::chrono::steady_clock::now() + lifetime); });
  }
  ~LoopbackHttpServer() {
    _stop = true;
    // The join comes before the close, as the thread may still be polling the listener.
    if (_thread.joinable()) _thread.join();
    if (_listener >= 0) close(_listener);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  [[nodiscard]] int Port() const { return _port; }
  [[nodiscard]] std::string Url(const std::string& path = "/config.json") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  [[nodiscard]] int Served() const { return _served; }

  static std::string Ok(const std::string& body, const std::string& type = "application/json") {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  }

 private:
  void Serve(std::chrono::steady_clock::time_point until) {
    while (!_stop && std::chrono::steady_clock::now() < until) {
      pollfd p{_listener, POLLIN, 0};
      // The 50 ms limit bounds how long an idle loop takes to notice _stop or the deadline.
      if (poll(&p, 1, 50) <= 0) continue;
      int client = accept(_listener, nullptr, nullptr);
      if (client < 0) continue;
      // Closing a socket with unread input can reset the connection and cost the client its
      // answer.
      ReadRequest(client);
      std::size_t sent = 0;
      while (sent < _response.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error return instead of a SIGPIPE that would end the test program.
        ssize_t n = send(client, _response.data() + sent, _response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      close(client);
      ++_served;
    }
  }
  // Gives up after two seconds of silence, a close or an error; the caller sends the response in
  // any case.
  static void ReadRequest(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) return;
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
  }

  std::string _response;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<int> _served{0};
  std::thread _thread;
};
