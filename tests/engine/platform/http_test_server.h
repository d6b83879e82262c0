#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/tls_test_identity.h"

namespace kestro_test {

/// What the test server sends for one path.
struct HttpTestReply {
  int status = 200;
  std::string body;
  /// Extra header lines, each ending in "\r\n" ("Location: /b\r\n").
  std::string headers;
  /// Accept the connection, read the request and never answer.
  bool silent = false;
  /// Wall time between reading the request and answering (the server answers nothing
  /// else meanwhile).
  std::chrono::milliseconds delay{0};

  static HttpTestReply page(int status, std::string body) {
    return {status, std::move(body), "", false};
  }
  static HttpTestReply redirect(int status, const std::string& location) {
    return {status, "", "Location: " + location + "\r\n", false};
  }
  static HttpTestReply silence() { return {200, "", "", true}; }
  static HttpTestReply slow(int status, std::string body, std::chrono::milliseconds delay) {
    return {status, std::move(body), "", false, delay};
  }
};

/// A request the test server read.
struct HttpTestRequest {
  std::string method;
  std::string path;
  /// The request line and headers as received.
  std::string head;
  std::string body;
};

/// How a test server listens.
struct HttpTestServerOptions {
  std::chrono::milliseconds lifetime = std::chrono::seconds(10);
  /// Serve HTTPS with this identity (which must outlive the server); null serves HTTP.
  const TlsTestIdentity* tls = nullptr;
  /// 0 picks an ephemeral port; a port of unusedPort() brings a server up where a client
  /// already failed to connect.
  int port = 0;
};

/// A small HTTP/1.1 server on 127.0.0.1, on a thread of its own. It answers each request
/// with the reply for its path (404 for other paths), one connection at a time. It stops
/// when destroyed or once `lifetime` has passed, whichever comes first; silent connections
/// stay open until then.
class HttpTestServer {
 public:
  explicit HttpTestServer(std::map<std::string, HttpTestReply> replies,
                          HttpTestServerOptions options = {})
      : replies_(std::move(replies)),
        deadline_(std::chrono::steady_clock::now() + options.lifetime),
        tls_(options.tls) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr = loopback(options.port);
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
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(path);
  }
  int port() const { return port_; }
  /// Requests read so far, silent ones included.
  int requestsSeen() const { return seen_; }
  /// Every request read so far, in order.
  std::vector<HttpTestRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  /// Changes what a path answers from the next request on.
  void setReply(const std::string& path, HttpTestReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }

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
    std::vector<std::unique_ptr<TestConnection>> held;
    while (running()) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      std::unique_ptr<TestConnection> connection = tls_ ? tls_->accept(fd) : plainConnection(fd);
      if (!connection) continue;
      HttpTestRequest request = readRequest(*connection);
      ++seen_;
      HttpTestReply reply = HttpTestReply::page(404, "");
      {
        std::lock_guard lock(mutex_);
        auto it = replies_.find(request.path);
        if (it != replies_.end()) reply = it->second;
        requests_.push_back(std::move(request));
      }
      if (reply.silent) {
        held.push_back(std::move(connection));
        continue;
      }
      if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
      const std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                              " Test\r\nContent-Length: " + std::to_string(reply.body.size()) +
                              "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
      connection->writeAll(out);
    }
    held.clear();
    ::close(listenFd_);
  }

  // "METHOD /path HTTP/1.1", the headers and a body of Content-Length bytes; gives up
  // after a second without the whole request.
  HttpTestRequest readRequest(TestConnection& connection) const {
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (running() && std::chrono::steady_clock::now() < giveUp) {
      if (headEnd == std::string::npos) {
        headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos) wanted = headEnd + 4 + contentLength(data, headEnd);
      }
      if (headEnd != std::string::npos && data.size() >= wanted) break;
      if (!connection.waitReadable(std::chrono::milliseconds(20))) continue;
      char buffer[4096];
      const ssize_t n = connection.read(buffer, sizeof buffer);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    HttpTestRequest request;
    const std::size_t start = data.find(' ');
    const std::size_t end = data.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return request;
    request.method = data.substr(0, start);
    request.path = data.substr(start + 1, end - start - 1);
    if (headEnd != std::string::npos) {
      request.head = data.substr(0, headEnd);
      request.body = data.substr(headEnd + 4);
    }
    return request;
  }

  static std::size_t contentLength(const std::string& data, std::size_t headEnd) {
    std::string head = data.substr(0, headEnd);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = head.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return static_cast<std::size_t>(std::strtoul(head.c_str() + at + 17, nullptr, 10));
  }

  mutable std::mutex mutex_;
  std::map<std::string, HttpTestReply> replies_;
  std::vector<HttpTestRequest> requests_;
  std::chrono::steady_clock::time_point deadline_;
  const TlsTestIdentity* tls_ = nullptr;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::atomic<int> seen_ = 0;
  std::thread thread_;
};

}  // namespace kestro_test
