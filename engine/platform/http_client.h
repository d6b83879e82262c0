#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/http_request.h"

namespace engine {

/// HTTP and HTTPS GET and POST over libcurl, with certificate verification always on and
/// only the http and https schemes allowed (redirects included). Owned by the engine as a
/// service. get() and post() block the calling thread; the async forms hand the work to one
/// worker thread that the client starts on first use and stops (cancelling what is left)
/// when destroyed. A POST never follows a redirect: a 3xx answer is a failure, so the body
/// is only ever sent to the address given. Every request goes through boundedHttpOptions.
class HttpClient {
 public:
  HttpClient();
  explicit HttpClient(HttpDelivery delivery);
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
  std::shared_ptr<HttpRequest> startAsync(bool post, std::string_view url, std::string body,
                                          std::string_view contentType,
                                          const HttpRequestOptions& options);
  HttpDelivery delivery_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
