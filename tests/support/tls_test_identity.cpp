#include "tests/support/tls_test_identity.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace kestro_test {

namespace {

class PlainConnection : public TestConnection {
 public:
  explicit PlainConnection(int fd) : fd_(fd) {}
  ~PlainConnection() override {
    ::shutdown(fd_, SHUT_WR);
    ::close(fd_);
  }
  // False covers both a time-out and a poll error. True can also mean that the peer hung up, in
  // which case the next read reports it.
  bool waitReadable(std::chrono::milliseconds timeout) override {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0;
  }
  ssize_t read(char* buffer, std::size_t size) override { return ::recv(fd_, buffer, size, 0); }
  void writeAll(std::string_view data) override {
    while (!data.empty()) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
      // an error return instead of a SIGPIPE that would end the test process.
      const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
};

// Owns both the descriptor and the SSL object. SSL_set_fd leaves the descriptor open when the SSL
// object is freed, so the destructor closes it separately, after the TLS shutdown has used it.
class TlsConnection : public TestConnection {
 public:
  TlsConnection(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
  ~TlsConnection() override {
    SSL_shutdown(ssl_);
    SSL_free(ssl_);
    ::close(fd_);
  }
  bool waitReadable(std::chrono::milliseconds timeout) override {
    // Decrypted bytes may already wait inside the SSL object, where poll on the socket cannot see
    // them.
    if (SSL_pending(ssl_) > 0) return true;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0;
  }
  ssize_t read(char* buffer, std::size_t size) override {
    const int n = SSL_read(ssl_, buffer, static_cast<int>(size));
    // Maps the result to the convention of recv: a byte count, 0 when the peer closed the TLS
    // session properly, and -1 for anything else, including a time-out.
    return n > 0 ? n : (SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN ? 0 : -1);
  }
  void writeAll(std::string_view data) override {
    while (!data.empty()) {
      const int n = SSL_write(ssl_, data.data(), static_cast<int>(data.size()));
      if (n <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
  SSL* ssl_;
};

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

}  // namespace

std::unique_ptr<TestConnection> plainConnection(int fd) {
  return std::make_unique<PlainConnection>(fd);
}

struct TlsTestIdentity::Context {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  SSL_CTX* ssl = nullptr;
  // The OpenSSL free functions accept null, so this also cleans up when a failed check throws
  // halfway through the identity's constructor.
  ~Context() {
    SSL_CTX_free(ssl);
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

TlsTestIdentity::TlsTestIdentity(const std::filesystem::path& folder)
    : context_(std::make_unique<Context>()), caFile_(folder / "test-ca.pem") {
  Context& c = *context_;
  c.key = EVP_EC_gen("P-256");
  check(c.key != nullptr, "key generation");
  c.certificate = X509_new();
  check(c.certificate != nullptr, "X509_new");
  // The field counts from zero, so 2 means X.509 version 3, which extensions require.
  X509_set_version(c.certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c.certificate), 1);
  // Valid from a minute ago until a day ahead.
  X509_gmtime_adj(X509_getm_notBefore(c.certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(c.certificate), 60L * 60 * 24);
  X509_set_pubkey(c.certificate, c.key);
  X509_NAME* name = X509_get_subject_name(c.certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, which makes the certificate self-signed and its own CA.
  X509_set_issuer_name(c.certificate, name);
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, c.certificate, c.certificate, nullptr, nullptr, 0);
  // Clients that connect to an IP address match it against an IP entry here.
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1");
  check(san != nullptr, "subjectAltName");
  X509_add_ext(c.certificate, san, -1);
  // X509_add_ext stored a copy, so this one is still ours to free.
  X509_EXTENSION_free(san);
  // The signature covers the fields and extensions, so it comes after them. X509_sign returns the
  // signature's length, hence the test for more than 0.
  check(X509_sign(c.certificate, c.key, EVP_sha256()) > 0, "signing");

  std::FILE* out = std::fopen(caFile_.c_str(), "w");
  check(out != nullptr, "writing the PEM file");
  PEM_write_X509(out, c.certificate);
  std::fclose(out);

  c.ssl = SSL_CTX_new(TLS_server_method());
  check(c.ssl != nullptr, "SSL_CTX_new");
  check(SSL_CTX_use_certificate(c.ssl, c.certificate) == 1, "using the certificate");
  // Set after the certificate, so that OpenSSL checks the two against each other. The SSL context
  // holds its own references to both.
  check(SSL_CTX_use_PrivateKey(c.ssl, c.key) == 1, "using the key");
}

TlsTestIdentity::~TlsTestIdentity() = default;

// Takes over the descriptor in every case: it is closed on failure, with a null result, or handed
// to the returned connection.
std::unique_ptr<TestConnection> TlsTestIdentity::accept(int fd) const {
  // A blocking socket with a receive time-out: a client that stalls mid-handshake or
  // mid-record cannot hold the server for longer than a second.
  timeval limit{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  SSL* ssl = SSL_new(context_->ssl);
  if (!ssl) {
    ::close(fd);
    return nullptr;
  }
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {
    // OpenSSL's error queue belongs to the thread, and leftovers from this handshake could distort
    // SSL_get_error on a later connection.
    ERR_clear_error();
    SSL_free(ssl);
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<TlsConnection>(fd, ssl);
}

}  // namespace kestro_test
