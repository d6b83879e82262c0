#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kestro_test {

/// What the test server sends for one path.
struct HttpTestReply {
  int status = 200;
  std::string body;
  /// Extra header lines, each ending in "\r\n" ("Location: /b\r\n").
  std::string headers;
  /// Accept the connection, read the request and never answer.
  bool silent = false;

  static HttpTestReply page(int status, std::string body) {
    return {status, std::move(body), "", false};
  }
  static HttpTestReply redirect(int status, const std::string& location) {
    return {status, "", "Location: " + location + "\r\n", false};
  }
  static HttpTestReply silence() { return {200, "", "", true}; }
};

/// A small HTTP/1.1 server on 127.0.0.1 at an ephemeral port, on a thread of its own. It
/// answers each request with the reply for its path (404 for other paths), one connection
/// at a time. It stops when destroyed or once `lifetime` has passed, whichever comes
/// first; silent connections stay open until then.
class HttpTestServer {
 public:
  explicit HttpTestServer(std::map<std::string, HttpTestReply> replies,
                          std::chrono::milliseconds lifetime = std::chrono::seconds(10))
      : replies_(std::move(replies)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in addr = loopback(0);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0) {
      ::close(listenFd_);
      throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    port_ = boundPort(listenFd_);
    thread_ = std::thread([this] { run(); });
  }

  ~HttpTestServer() {
    stop_ = true;
    thread_.join();
  }

  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  /// Requests read so far, silent ones included.
  int requestsSeen() const { return seen_; }

  /// A loopback port where nothing listens: bound for a moment, then closed again.
  static int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int port = boundPort(fd);
    ::close(fd);
    return port;
  }

 private:
  static sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
  }

  static int boundPort(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
  }

  bool running() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

  void run() {
    std::vector<int> held;
    while (running()) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      const std::string path = readRequestPath(fd);
      ++seen_;
      auto it = replies_.find(path);
      const HttpTestReply reply = it != replies_.end() ? it->second : HttpTestReply::page(404, "");
      if (reply.silent) {
        held.push_back(fd);
        continue;
      }
      const std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                              " Test\r\nContent-Length: " + std::to_string(reply.body.size()) +
                              "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
      sendAll(fd, out);
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
    }
    for (const int fd : held) ::close(fd);
    ::close(listenFd_);
  }

  // The path of "GET /path HTTP/1.1"; gives up after a second without the whole head.
  std::string readRequestPath(int fd) const {
    std::string head;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (head.find("\r\n\r\n") == std::string::npos && running() &&
           std::chrono::steady_clock::now() < giveUp) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buffer[1024];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t start = head.find(' ');
    const std::size_t end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    return head.substr(start + 1, end - start - 1);
  }

  static void sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  std::map<std::string, HttpTestReply> replies_;
  std::chrono::steady_clock::time_point deadline_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::atomic<int> seen_ = 0;
  std::thread thread_;
};

}  // namespace kestro_test
