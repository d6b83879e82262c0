#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/remote_config.h"

namespace engine {

class HttpClient;
class HttpRequest;
struct HttpResponse;
class Log;

inline constexpr double kDefaultRemoteConfigTimeoutSeconds = 5;

struct HttpRemoteConfigDesc {
  /// Where the values are fetched from (HTTPS in the app); empty: every fetch fails at once.
  std::string url;
  /// The whole request; a server that does not answer in time fails the fetch. 0 or less
  /// is refused with a log line and the default used: a fetch always ends.
  double timeoutSeconds = kDefaultRemoteConfigTimeoutSeconds;
  /// False: the fetch is watched by a thread of its own and completes there. True (game
  /// time): nothing watches it but poll(), which the main thread calls once a frame, so that
  /// it completes in a frame that game time decides.
  bool completeInPoll = false;
};

/// RemoteConfig over HTTP(S): the server answers a GET with a JSON object whose values are
/// strings ({"menu_order_kestro": "MgValmora,MgPrincessCall"}). Anything else fails the
/// fetch with a log line naming what was wrong. One fetch at a time runs on a worker thread
/// of its own; destroying the service cancels it.
class HttpRemoteConfig final : public RemoteConfig {
 public:
  HttpRemoteConfig(HttpClient& http, Log& log, HttpRemoteConfigDesc desc);
  ~HttpRemoteConfig() override;
  HttpRemoteConfig(const HttpRemoteConfig&) = delete;
  HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

  void setDefaults(std::map<std::string, std::string> defaults) override;
  void setDeveloperMode(bool on) override { developerMode_ = on; }
  void fetch(double cacheExpirationSeconds, FetchDone done) override;
  bool activateFetched() override;
  std::string getString(std::string_view key) const override;

  bool developerMode() const { return developerMode_; }
  /// The time-out in use (the default when the one given was refused).
  double timeoutSeconds() const { return desc_.timeoutSeconds; }
  /// Completes a fetch whose answer has been handed over (with completeInPoll).
  void poll();

 private:
  void finish(RemoteFetchStatus status, const FetchDone& done);
  RemoteFetchStatus settle(const HttpResponse& response);
  /// Calls step until it returns false: on the worker thread, or between frames where
  /// there are no threads.
  void runAside(std::function<bool()> step);

  HttpClient& http_;
  Log& log_;
  HttpRemoteConfigDesc desc_;
  std::atomic<bool> developerMode_ = false;
  std::atomic<bool> cancel_ = false;
  std::thread worker_;
  // With completeInPoll: the fetch under way (main thread only).
  std::shared_ptr<HttpRequest> polled_;
  FetchDone polledDone_;
  bool polledFromCache_ = false;
  /// Read by steps polled between frames, which may outlive this service.
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);

  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> active_;
  std::optional<std::map<std::string, std::string, std::less<>>> fetched_;
  std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
};

}  // namespace engine
