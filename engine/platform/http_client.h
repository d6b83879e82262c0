#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

/// Longest time-out a request takes; longer ones (or infinity) are cut to it, so that a
/// wild setting cannot overflow into a time-out of a millisecond.
inline constexpr double kMaxHttpTimeoutSeconds = 3600;
/// Shortest time-out a request takes; a positive one below it is raised to it.
inline constexpr double kMinHttpTimeoutSeconds = 0.001;

/// The time-out a request really uses, in milliseconds: 0 (none) for 0, less or NaN,
/// otherwise the given seconds clamped to [kMinHttpTimeoutSeconds, kMaxHttpTimeoutSeconds].
long httpTimeoutMilliseconds(double timeoutSeconds);

/// How one request is made.
struct HttpRequestOptions {
  /// The whole request, connection included; 0 or less waits for as long as it takes.
  /// Clamped as httpTimeoutMilliseconds says.
  double timeoutSeconds = 0;
  /// Bytes of body kept; the transfer stops once they have arrived. 0 keeps everything.
  std::size_t maxBodyBytes = 0;
  /// A PEM file of the certificate authorities to trust instead of the system's; empty
  /// trusts the system's. Verification stays on either way.
  std::string caFile{};
  /// Refuse plain http:// (also for redirects): for addresses that carry user data.
  bool httpsOnly = false;
};

/// What a request got back.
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

/// A request running on the client's worker thread. The worker writes only to this object;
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

/// HTTP and HTTPS GET and POST over libcurl, with certificate verification always on and
/// only the http and https schemes allowed (redirects included). Owned by the engine as a
/// service. get() and post() block the calling thread; the async forms hand the work to one
/// worker thread that the client starts on first use and stops (cancelling what is left)
/// when destroyed. A POST never follows a redirect: a 3xx answer is a failure, so the body
/// is only ever sent to the address given.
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
  /// Sends body with the given Content-Type; blocks like get().
  HttpResponse post(std::string_view url, std::string body, std::string_view contentType,
                    const HttpRequestOptions& options = {});
  /// The same without blocking; the same rules as getAsync().
  std::shared_ptr<HttpRequest> postAsync(std::string_view url, std::string body,
                                         std::string_view contentType,
                                         const HttpRequestOptions& options = {});

 private:
  class Worker;
  Worker& worker();
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
