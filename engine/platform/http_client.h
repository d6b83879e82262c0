#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

/// How one GET is made.
struct HttpRequestOptions {
  /// The whole request, connection included; 0 or less waits for as long as it takes.
  double timeoutSeconds = 0;
  /// Bytes of body kept; the transfer stops once they have arrived. 0 keeps everything.
  std::size_t maxBodyBytes = 0;
};

/// What a GET got back.
struct HttpResponse {
  /// True when a response arrived with a status from 200 to 299.
  bool ok = false;
  /// The final status after redirects; 0 when no response arrived.
  long status = 0;
  /// The body as received (also for statuses outside 2xx), cut at maxBodyBytes.
  std::string body;
  /// Empty when ok; otherwise why not, naming the address.
  std::string error;
  /// True when the body was cut at maxBodyBytes.
  bool truncated = false;
};

/// A GET running on the client's worker thread. The worker writes only to this object;
/// any thread may poll it. Results are final once isDone() reads true.
class HttpRequest {
 public:
  HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool isDone() const;
  /// Empty while running and on success; the failure (transport or a status outside 2xx).
  std::string error() const;
  /// The body received; empty while running.
  std::string text() const;
  /// A copy of the whole response; meaningful once done.
  HttpResponse response() const;

 private:
  friend class HttpClient;
  void finish(HttpResponse response);

  mutable std::mutex mutex_;
  bool done_ = false;
  HttpResponse response_;
};

/// HTTP and HTTPS GET over libcurl, with certificate verification always on and only the
/// http and https schemes allowed (redirects included). Owned by the engine as a service.
/// get() blocks the calling thread; getAsync() hands the work to one worker thread that
/// the client starts on first use and stops (cancelling what is left) when destroyed.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Blocks until the response arrives, the request fails or options.timeoutSeconds pass.
  HttpResponse get(std::string_view url, const HttpRequestOptions& options = {});
  /// Returns at once; poll the request. Call it from one thread (the main thread). The
  /// request outlives the client safely: requests still running when the client goes end
  /// with an error.
  std::shared_ptr<HttpRequest> getAsync(std::string_view url,
                                        const HttpRequestOptions& options = {});

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
