/*
 * Fetches a set of string values over HTTP, holds them back until they are activated, and answers
 * lookups from the activated set first, then from the defaults. A fetch ends in a repeated step or
 * in poll(), depending on completeInPoll; settle() parses the answer into fetched_,
 * activateFetched() moves that to active_, and getString() reads it. mutex_ guards these maps and
 * the time of the last success. Completion callbacks run on a thread that does not hold it, so
 * they may activate the values at once.
 */
#include "engine/platform/http_remote_config.h"

#include <utility>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/platform/remote_config_values.h"

namespace engine {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(HttpClient& http, Log& log, HttpRemoteConfigDesc desc)
    : http_(http), log_(log), desc_(std::move(desc)) {
  // Not a way to wait for good: a server that never answers must still end the fetch.
  if (!(desc_.timeoutSeconds > 0)) {
    // NaN ends up here too, because the test is a negated comparison. The cast makes the line read
    // "5 s" rather than "5.000000 s".
    log_.error(
        "Remote configuration: the time-out (the app setting remoteConfigTimeoutSeconds) "
        "must be above 0 s; using " +
        std::to_string(static_cast<int>(kDefaultRemoteConfigTimeoutSeconds)) + " s");
    desc_.timeoutSeconds = kDefaultRemoteConfigTimeoutSeconds;
  }
}

HttpRemoteConfig::~HttpRemoteConfig() {
  *alive_ = false;
  cancel_ = true;
  // The step on this thread uses members through this, so it must end before they are destroyed;
  // cancel_ is set first so that a step still waiting gives up.
  if (worker_.joinable()) worker_.join();
  if (auto done = std::exchange(polledDone_, {})) done(RemoteFetchStatus::Cancelled);
}

void HttpRemoteConfig::setDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  // Copied into a map with a transparent comparator, which lets getString() search by string_view
  // without building a string.
  defaults_ = RemoteConfigValues(defaults.begin(), defaults.end());
}

void HttpRemoteConfig::finish(RemoteFetchStatus status, const FetchDone& done) {
  if (done) done(status);
}

void HttpRemoteConfig::fetch(double cacheExpirationSeconds, FetchDone done) {
  if (desc_.url.empty()) {
    log_.warning(
        "Remote configuration: no address is set (the app setting remoteConfigUrl); "
        "the fetch fails and the defaults stay");
    finish(RemoteFetchStatus::Failed, done);
    return;
  }
  // One fetch at a time: a new one waits for the last to end.
  if (worker_.joinable()) worker_.join();
  if (polled_ || polledFromCache_) {
    log_.warning("Remote configuration: the fetch under way is cancelled by a new one");
    polled_.reset();
    polledFromCache_ = false;
    if (auto earlier = std::exchange(polledDone_, {})) earlier(RemoteFetchStatus::Cancelled);
  }
  {
    std::lock_guard lock(mutex_);
    // With an expiry of 3600 and a success 600 s ago no request is made; 0 or less skips this
    // branch and asks the server.
    if (cacheExpirationSeconds > 0 && lastSuccess_ &&
        std::chrono::steady_clock::now() - *lastSuccess_ <
            std::chrono::duration<double>(cacheExpirationSeconds)) {
      fetched_ = active_;
      if (desc_.completeInPoll) {
        polledFromCache_ = true;
        polledDone_ = std::move(done);
        return;
      }
      // Completing from a step keeps done out of this call, which still holds mutex_: a callback
      // that activates would otherwise lock it twice.
      runAside([this, done] {
        finish(RemoteFetchStatus::Succeeded, done);
        return false;
      });
      return;
    }
  }
  auto request = http_.getAsync(
      desc_.url,
      HttpRequestOptions{.timeoutSeconds = desc_.timeoutSeconds, .maxBodyBytes = 1 << 20});
  if (desc_.completeInPoll) {
    polled_ = std::move(request);
    polledDone_ = std::move(done);
    return;
  }
  // True while the answer is still to come.
  runAside([this, request, done] {
    // An answer already in wins over cancellation, since cancel_ is read only while the request is
    // pending.
    if (!request->isDone()) {
      if (!cancel_) return true;
      finish(RemoteFetchStatus::Cancelled, done);
      return false;
    }
    finish(settle(request->response()), done);
    return false;
  });
}

void HttpRemoteConfig::poll() {
  if (polledFromCache_) {
    polledFromCache_ = false;
    finish(RemoteFetchStatus::Succeeded, std::exchange(polledDone_, {}));
    return;
  }
  if (!polled_ || !polled_->isDone()) return;
  // Both polled members are emptied before done runs, so a callback that calls fetch() finds
  // nothing under way to cancel.
  const HttpResponse response = std::exchange(polled_, nullptr)->response();
  finish(settle(response), std::exchange(polledDone_, {}));
}

RemoteFetchStatus HttpRemoteConfig::settle(const HttpResponse& response) {
  if (!response.ok) {
    log_.error("Remote configuration fetch failed: " + response.error);
    return RemoteFetchStatus::Failed;
  }
  std::string why;
  auto values = parseRemoteConfigValues(response.body, why);
  if (!values) {
    log_.error("Remote configuration from " + desc_.url + " refused: " + why +
               "; the server must answer a JSON object of strings");
    return RemoteFetchStatus::Failed;
  }
  // Locked only after parsing, so lookups do not wait for it. The failures above leave fetched_,
  // active_ and lastSuccess_ as they were.
  std::lock_guard lock(mutex_);
  fetched_ = std::move(*values);
  lastSuccess_ = std::chrono::steady_clock::now();
  return RemoteFetchStatus::Succeeded;
}

// Assigning over a joinable std::thread ends the program, so fetch() joins the previous one before
// coming here.
void HttpRemoteConfig::runAside(std::function<bool()> step) {
  if constexpr (kThreadsAvailable) {
    worker_ = std::thread([step = std::move(step)] {
      while (step()) std::this_thread::sleep_for(kPollInterval);
    });
  } else {
    // No threads: the steps run between frames, and stop once this service is gone.
    pollBetweenFrames([alive = alive_, step = std::move(step)] { return *alive && step(); },
                      kPollInterval);
  }
}

bool HttpRemoteConfig::activateFetched() {
  std::lock_guard lock(mutex_);
  if (!fetched_) return false;
  // The whole set is replaced, not merged: a key missing from the new answer falls back to its
  // default.
  active_ = std::move(*fetched_);
  fetched_.reset();
  return true;
}

std::string HttpRemoteConfig::getString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  // An empty string in active_ still hides the default.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

}  // namespace engine
