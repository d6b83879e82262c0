#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

namespace kestro_test {

/// One accepted connection of a test server, plain or over TLS.
class TestConnection {
 public:
  virtual ~TestConnection() = default;
  /// True when bytes can be read within timeout.
  virtual bool waitReadable(std::chrono::milliseconds timeout) = 0;
  /// Like recv(2): bytes read, 0 at the end, negative on failure.
  virtual ssize_t read(char* buffer, std::size_t size) = 0;
  virtual void writeAll(std::string_view data) = 0;
};

/// A plain socket; closes it when destroyed.
std::unique_ptr<TestConnection> plainConnection(int fd);

/// A self-signed certificate for 127.0.0.1 made by the test itself, and the server side of
/// TLS with it. The certificate is written as PEM into the given folder, for the client to
/// trust as its only certificate authority.
class TlsTestIdentity {
 public:
  explicit TlsTestIdentity(const std::filesystem::path& folder);
  ~TlsTestIdentity();
  TlsTestIdentity(const TlsTestIdentity&) = delete;
  TlsTestIdentity& operator=(const TlsTestIdentity&) = delete;

  const std::filesystem::path& caFile() const { return caFile_; }
  /// Runs the server handshake on an accepted socket (which the connection then owns and
  /// closes); null when the handshake fails or takes longer than a second.
  std::unique_ptr<TestConnection> accept(int fd) const;

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  std::filesystem::path caFile_;
};

}  // namespace kestro_test
