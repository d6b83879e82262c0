/*
 * Makes GET and POST requests with libcurl, either blocking the calling thread or in the
 * background on one worker thread. Both ways build a Transfer, point an easy handle at it and turn
 * curl's result into an HttpResponse through finishResponse. The background way also hands the
 * caller an HttpRequest, which the worker finishes when the transfer ends, cannot start or is
 * cancelled at shutdown. The worker is created by the first background request.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// libcurl's global init is process-wide C library state that must run once before any
// handle exists and is not safe to race; a function-local once-flag is the one static the
// engine keeps for it. It is never undone: handles may live until the process ends.
void initCurlOnce() {
  static std::once_flag once;
  // If the init throws, the flag stays unset, so the next client tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("libcurl could not be initialised (curl_global_init failed)");
    }
  });
}

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

enum class Method { Get, Post };

// One transfer's buffers; lives as long as its easy handle, which points into them.
struct Transfer {
  Method method = Method::Get;
  std::string url;
  HttpRequestOptions options;
  std::string requestBody;
  HeaderList requestHeaders;
  std::string body;
  bool truncated = false;
  char errorText[CURL_ERROR_SIZE] = {};

  const char* verb() const { return method == Method::Post ? "POST " : "GET "; }
};

Transfer makeTransfer(Method method, std::string_view url, const HttpRequestOptions& options,
                      std::string body = {}, std::string_view contentType = {}) {
  Transfer t;
  t.method = method;
  t.url = std::string(url);
  t.options = boundedHttpOptions(options);
  t.requestBody = std::move(body);
  if (method == Method::Post) {
    const std::string header = "Content-Type: " + std::string(contentType);
    t.requestHeaders.reset(curl_slist_append(nullptr, header.c_str()));
    // curl would otherwise wait for a "100 Continue" on larger bodies.
    t.requestHeaders.reset(curl_slist_append(t.requestHeaders.release(), "Expect:"));
  }
  return t;
}

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::size_t limit = t.options.maxBodyBytes;
  // The body never exceeds the limit, so this subtraction cannot wrap. With a limit of 100 and 90
  // bytes held, a chunk of 30 gives 10 and sets `truncated`; a chunk of exactly 10 fits and does
  // not.
  const std::size_t take = std::min(n, limit - t.body.size());
  t.body.append(data, take);
  if (take < n) {
    // Returning short ends the transfer with CURLE_WRITE_ERROR, which finishResponse
    // reads as a complete response because `truncated` is set.
    t.truncated = true;
    return take;
  }
  return n;
}

// Curl keeps plain pointers to the request body, the header list, the error buffer and `t` itself,
// so `t` must neither move nor die while the handle is in use.
EasyHandle makeEasy(Transfer& t) {
  EasyHandle h(curl_easy_init());
  if (!h) return h;
  CURL* c = h.get();
  curl_easy_setopt(c, CURLOPT_URL, t.url.c_str());
  if (t.method == Method::Post) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, t.requestBody.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.requestHeaders.get());
    // A redirect is not followed for a POST: the 3xx answer comes back as it is, and
    // finishResponse marks it as not ok.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  }
  // Addresses come from settings: nothing but the web (no file://, no other protocols).
  const char* protocols = t.options.httpsOnly ? "https" : "http,https";
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects get the same limit, so an https-only GET cannot be led on to an http address.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, t.options.caFile.c_str());
  // Signals cannot time out a transfer on a thread; curl's own timers do it instead.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Kestro");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.errorText);
  const long ms = httpTimeoutMilliseconds(t.options.timeoutSeconds);
  // The total limit includes the time spent connecting, so a slow connection leaves less for the
  // answer.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
  return h;
}

HttpResponse finishResponse(CURLcode rc, CURL* c, Transfer& t) {
  // Checked first, so a timeout gets its own response and whatever part of the body had arrived is
  // dropped.
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    return timedOutResponse(t.verb(), t.url, t.options.timeoutSeconds);
  }
  HttpResponse r;
  r.body = std::move(t.body);
  r.truncated = t.truncated;
  // A write error counts as an arrival only when writeBody stopped at the size limit; the response
  // then carries the shortened body and its real status.
  const bool arrived = rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && t.truncated);
  if (!arrived) {
    // Curl's buffer holds the more precise text but may be empty; the general text for the code
    // stands in then.
    const std::string why = t.errorText[0] ? t.errorText : curl_easy_strerror(rc);
    r.error = t.verb() + t.url + " failed: " + why;
    return r;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  // A 204 is ok and a 404 is not, but both keep their status and body.
  r.ok = r.status >= 200 && r.status <= 299;
  if (!r.ok) r.error = t.verb() + t.url + " answered HTTP " + std::to_string(r.status);
  return r;
}

// For failures where no finished transfer has a curl result to report: no handle, no start, or a
// cancelled job.
HttpResponse failure(const Transfer& t, std::string_view why) {
  HttpResponse r;
  r.error = t.verb() + t.url + " failed: " + std::string(why);
  return r;
}

HttpResponse perform(Transfer& t) {
  // The handle is local, so it is freed before the caller's Transfer goes away.
  EasyHandle h = makeEasy(t);
  if (!h) return failure(t, "libcurl could not create a handle");
  const CURLcode rc = curl_easy_perform(h.get());
  return finishResponse(rc, h.get(), t);
}

}  // namespace

// Runs every asynchronous transfer on one thread through a curl multi handle. Only the
// worker thread touches the multi and easy handles; other threads hand jobs over under
// the mutex and wake the poll.
class HttpClient::Worker {
 public:
  Worker() : multi_(curl_multi_init()) {
    if (!multi_) throw std::runtime_error("libcurl could not create a multi handle");
    // Started last, once the multi handle is known to exist, so a throw above leaves no thread to
    // join.
    thread_ = std::thread([this] { run(); });
  }

  // The order matters: the flag is set under the lock, the wakeup cuts the poll short, and the
  // multi handle is freed only after the thread that uses it has ended.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void add(std::shared_ptr<HttpRequest> request, Transfer transfer) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->transfer = std::move(transfer);
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

 private:
  // Jobs live on the heap so that the Transfer keeps its address while the job passes from the
  // queue to the map. `easy` stands after `transfer` and so is destroyed first, while what it
  // points into still exists.
  struct Job {
    std::shared_ptr<HttpRequest> request;
    Transfer transfer;
    EasyHandle easy;
  };

  void run() {
    std::map<CURL*, std::unique_ptr<Job>> active;
    for (;;) {
      std::vector<std::unique_ptr<Job>> fresh;
      {
        std::lock_guard lock(mutex_);
        // Leaving before the queue is taken keeps waiting jobs in incoming_, where the shutdown
        // below finds them.
        if (stopping_) break;
        // Takes the whole queue at once, so the lock is not held while transfers start.
        fresh = std::exchange(incoming_, {});
      }
      for (auto& job : fresh) start(std::move(job), active);

      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        Job& job = *it->second;
        // Read the result before removing the handle: `msg` is no longer valid after that.
        HttpResponse response = finishResponse(msg->data.result, job.easy.get(), job.transfer);
        curl_multi_remove_handle(multi_, job.easy.get());
        job.request->finish(std::move(response));
        // Erased last, because `job` refers into this entry and its easy handle must leave the
        // multi handle before it is freed.
        active.erase(it);
      }
      // Sleeps until there is traffic, a wakeup or a second has passed. A wakeup sent before the
      // poll begins is not lost: it makes this poll return at once.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    std::vector<std::unique_ptr<Job>> leftovers;
    {
      std::lock_guard lock(mutex_);
      leftovers = std::move(incoming_);
    }
    // Unfinished requests are finished with an error, so no caller waits for an answer that cannot
    // come.
    for (auto& [easy, job] : active) {
      curl_multi_remove_handle(multi_, easy);
      job->request->finish(failure(job->transfer, "cancelled: the HTTP client shut down"));
    }
    for (auto& job : leftovers) {
      job->request->finish(failure(job->transfer, "cancelled: the HTTP client shut down"));
    }
  }

  void start(std::unique_ptr<Job> job, std::map<CURL*, std::unique_ptr<Job>>& active) {
    job->easy = makeEasy(job->transfer);
    // On failure the request is still answered, and the job is freed here without entering the
    // map.
    if (!job->easy || curl_multi_add_handle(multi_, job->easy.get()) != CURLM_OK) {
      job->request->finish(failure(job->transfer, "libcurl could not start the transfer"));
      return;
    }
    CURL* key = job->easy.get();
    // Keyed by easy handle, because that is what curl's messages name when a transfer is done.
    active.emplace(key, std::move(job));
  }

  CURLM* multi_;
  // Guards incoming_ and stopping_, which the worker shares with other threads.
  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  bool stopping_ = false;
  std::thread thread_;
};

HttpClient::HttpClient() {
  initCurlOnce();
}

HttpClient::HttpClient(HttpDelivery delivery) : delivery_(std::move(delivery)) {
  initCurlOnce();
}

HttpClient::~HttpClient() = default;

HttpClient::Worker& HttpClient::worker() {
  // Created on first use, so a client that only makes blocking calls starts no thread.
  if (!worker_) worker_ = std::make_unique<Worker>();
  return *worker_;
}

HttpResponse HttpClient::get(std::string_view url, const HttpRequestOptions& options) {
  // Stays on this stack for the whole blocking call, which keeps curl's pointers into it valid.
  Transfer t = makeTransfer(Method::Get, url, options);
  return perform(t);
}

std::shared_ptr<HttpRequest> HttpClient::getAsync(std::string_view url,
                                                  const HttpRequestOptions& options) {
  return startAsync(false, url, {}, {}, options);
}

std::shared_ptr<HttpRequest> HttpClient::startAsync(bool post, std::string_view url,
                                                    std::string body, std::string_view contentType,
                                                    const HttpRequestOptions& options) {
  Transfer transfer =
      makeTransfer(post ? Method::Post : Method::Get, url, options, std::move(body), contentType);
  // Begun before the transfer is moved away, since it reads the address and options from it. The
  // caller and the job share the request, so it outlives whichever lets go first.
  auto request = HttpRequest::begin(delivery_, transfer.verb(), transfer.url, transfer.options);
  worker().add(request, std::move(transfer));
  return request;
}

HttpResponse HttpClient::post(std::string_view url, std::string body, std::string_view contentType,
                              const HttpRequestOptions& options) {
  Transfer t = makeTransfer(Method::Post, url, options, std::move(body), contentType);
  return perform(t);
}

std::shared_ptr<HttpRequest> HttpClient::postAsync(std::string_view url, std::string body,
                                                   std::string_view contentType,
                                                   const HttpRequestOptions& options) {
  return startAsync(true, url, std::move(body), contentType, options);
}

}  // namespace engine
