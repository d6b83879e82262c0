// HttpClient in the browser: every request goes through the page's fetch(), which never
// blocks; its answer arrives between frames. The same time-outs, body caps, scheme rules
// and "a POST follows no redirect" as the desktop's libcurl client.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "engine/platform/http_client.h"

// fetch() in the page (web/library_kestro.js): the answer, or why there is none, comes back
// through kestroHttpFinished.
extern "C" {
void kestroFetchStart(int id, const char* method, const char* url, const char* body, int bodyLength,
                      const char* contentType, int timeoutMs, int maxBodyBytes, int httpsOnly);
void kestroFetchAbort(int id);
}

namespace engine {

namespace {

/// Requests waiting for their answer, by id. The page's callback needs a way back into C++
/// that outlives any one client, and nothing else holds it: one registry, kept in a
/// function-local static (the page runs one program, on one thread).
struct InFlight {
  std::string verb;
  std::string url;
  std::function<void(HttpResponse)> finish;
  const void* owner = nullptr;
};

struct Registry {
  int nextId = 1;
  std::map<int, InFlight> requests;
};

Registry& registry() {
  static Registry shared;
  return shared;
}

HttpResponse refused(std::string_view verb, std::string_view url) {
  HttpResponse r;
  r.error = std::string(verb) + std::string(url) +
            " failed: a blocking request cannot run in the browser (use the asynchronous form)";
  return r;
}

}  // namespace

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void kestroHttpFinished(int id, int status, const char* data,
                                                        int size, int truncated,
                                                        const char* error) {
  using namespace engine;
  auto& requests = registry().requests;
  const auto it = requests.find(id);
  if (it == requests.end()) return;
  InFlight done = std::move(it->second);
  requests.erase(it);
  HttpResponse r;
  r.body.assign(data, static_cast<std::size_t>(size));
  r.truncated = truncated != 0;
  if (status == 0) {
    r.error = done.verb + done.url + " failed: " + (error && *error ? error : "no answer");
  } else {
    r.status = status;
    r.ok = status >= 200 && status <= 299;
    if (!r.ok) r.error = done.verb + done.url + " answered HTTP " + std::to_string(status);
  }
  done.finish(std::move(r));
}

namespace engine {

/// Hands requests to the page and numbers them.
class HttpClient::Worker {
 public:
  ~Worker() {
    auto& requests = registry().requests;
    for (auto it = requests.begin(); it != requests.end();) {
      if (it->second.owner != this) {
        ++it;
        continue;
      }
      kestroFetchAbort(it->first);
      HttpResponse r;
      r.error = it->second.verb + it->second.url + " failed: the HTTP client was closed";
      it->second.finish(std::move(r));
      it = requests.erase(it);
    }
  }

  std::shared_ptr<HttpRequest> start(const HttpDelivery& delivery, const char* verb,
                                     std::string_view url, std::string body,
                                     std::string_view contentType,
                                     const HttpRequestOptions& asked) {
    // The same bounds as every backend: a time-out and a body cap always.
    const HttpRequestOptions options = boundedHttpOptions(asked);
    auto request = HttpRequest::begin(delivery, std::string(verb) + " ", url, options);
    const int id = registry().nextId++;
    const std::string address(url);
    registry().requests[id] =
        InFlight{std::string(verb) + " ", address,
                 [request](HttpResponse r) { request->finish(std::move(r)); }, this};
    const std::string type(contentType);
    const long ms = httpTimeoutMilliseconds(options.timeoutSeconds);
    // The cap goes to the page as an int: anything larger is as good as no cap there.
    const int cap = static_cast<int>(std::min<std::size_t>(options.maxBodyBytes, 0x7fffffff));
    kestroFetchStart(id, verb, address.c_str(), body.data(), static_cast<int>(body.size()),
                     type.c_str(), static_cast<int>(ms), cap, options.httpsOnly ? 1 : 0);
    return request;
  }
};

HttpClient::HttpClient() = default;
HttpClient::HttpClient(HttpDelivery delivery) : delivery_(std::move(delivery)) {}
HttpClient::~HttpClient() = default;

HttpClient::Worker& HttpClient::worker() {
  if (!worker_) worker_ = std::make_unique<Worker>();
  return *worker_;
}

HttpResponse HttpClient::get(std::string_view url, const HttpRequestOptions&) {
  return refused("GET ", url);
}

std::shared_ptr<HttpRequest> HttpClient::getAsync(std::string_view url,
                                                  const HttpRequestOptions& options) {
  return worker().start(delivery_, "GET", url, {}, {}, options);
}

HttpResponse HttpClient::post(std::string_view url, std::string, std::string_view,
                              const HttpRequestOptions&) {
  return refused("POST ", url);
}

std::shared_ptr<HttpRequest> HttpClient::postAsync(std::string_view url, std::string body,
                                                   std::string_view contentType,
                                                   const HttpRequestOptions& options) {
  return worker().start(delivery_, "POST", url, std::move(body), contentType, options);
}

}  // namespace engine
