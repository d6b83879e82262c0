#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/time.h"

// What every HTTP backend shares (libcurl here, the browser's fetch on the web): the
// request's options and how they are bounded, the response, and the request object the
// game polls, which decides when an answer is handed over (on game time in headless runs).

namespace engine {

/// Longest time-out a request takes; longer ones (or infinity) are cut to it, so that a
/// wild setting cannot overflow into a time-out of a millisecond.
inline constexpr double kMaxHttpTimeoutSeconds = 3600;
/// Shortest time-out a request takes; a positive one below it is raised to it.
inline constexpr double kMinHttpTimeoutSeconds = 0.001;

/// The time-out of a request that names none (0, less or NaN): no request waits for good.
inline constexpr double kDefaultHttpTimeoutSeconds = 30;
/// The body kept of a request that names no cap (0), and the most any request keeps.
inline constexpr std::size_t kDefaultHttpMaxBodyBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxHttpBodyBytes = std::size_t{16} << 20;

/// The time-out a request really uses, in milliseconds: 0 (none) for 0, less or NaN,
/// otherwise the given seconds clamped to [kMinHttpTimeoutSeconds, kMaxHttpTimeoutSeconds].
long httpTimeoutMilliseconds(double timeoutSeconds);

/// How one request is made.
struct HttpRequestOptions {
  /// The whole request, connection included; 0 or less takes kDefaultHttpTimeoutSeconds.
  /// Clamped as httpTimeoutMilliseconds says.
  double timeoutSeconds = 0;
  /// Bytes of body kept; the transfer stops once they have arrived. 0 keeps
  /// kDefaultHttpMaxBodyBytes; more than kMaxHttpBodyBytes keeps that many.
  std::size_t maxBodyBytes = 0;
  /// A PEM file of the certificate authorities to trust instead of the system's; empty
  /// trusts the system's. Verification stays on either way.
  std::string caFile{};
  /// Refuse plain http:// (also for redirects): for addresses that carry user data.
  bool httpsOnly = false;
};

/// The options every backend applies: the time-out and the body cap filled in and
/// clamped, so that no request waits for good or keeps an unbounded body.
HttpRequestOptions boundedHttpOptions(HttpRequestOptions options);

/// When finished requests are handed to the game.
struct HttpDelivery {
  /// Null (windows, tools, tests of the client alone): a request reads as done as soon as
  /// its answer is in. Set (headless runs): game time decides, read from this function on
  /// the thread that makes and polls the requests. A request made at game time t is handed
  /// over at the first poll whose time reaches t + latencySeconds, the poll waiting on the
  /// wall clock for the real answer when it is not in yet; one that times out is handed
  /// over at t + its time-out, however long the wall clock took.
  std::function<Ticks()> gameTime;
  double latencySeconds = 0.1;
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
  /// True when no answer came within the request's time-out.
  bool timedOut = false;
};

/// A request running on the client's worker thread. The worker writes only to this object;
/// any thread may poll it. Results are final once isDone() reads true.
class HttpRequest {
 public:
  HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// Whether the request has been handed over (see HttpDelivery); on game time this may
  /// wait on the wall clock for an answer that is due.
  bool isDone() const;
  /// Waits on the wall clock, at most `seconds`, for the answer to be in, whatever the
  /// game time (for the way out of a run); true when it is.
  bool waitForAnswer(double seconds) const;
  /// Empty while running and on success; the failure (transport or a status outside 2xx).
  std::string error() const;
  /// The body received; empty while running.
  std::string text() const;
  /// A copy of the whole response; meaningful once done.
  HttpResponse response() const;

  /// A request about to start, set up for delivery as `delivery` says. `verb` ("GET ",
  /// "POST ") and `url` name it in the line of a time-out; `options` are already bounded.
  static std::shared_ptr<HttpRequest> begin(const HttpDelivery& delivery, std::string_view verb,
                                            std::string_view url,
                                            const HttpRequestOptions& options);
  /// The backend's answer (any thread, once). An answer after a game-time expiry is dropped.
  void finish(HttpResponse response);

 private:
  /// Game-time hand-over: due at dueTicks, or at expiryTicks when it times out.
  void deliverOnGameTime(std::function<Ticks()> gameTime, Ticks dueTicks, Ticks expiryTicks,
                         HttpResponse timedOutAnswer);
  bool handedOver() const;

  mutable std::mutex mutex_;
  mutable std::condition_variable answered_;
  // Mutable: a poll on game time settles an expired request as timed out.
  mutable bool done_ = false;
  mutable HttpResponse response_;

  // Set once before the request starts; read by the polling thread only.
  std::function<Ticks()> gameTime_;
  Ticks dueTicks_ = 0;
  Ticks expiryTicks_ = 0;
  HttpResponse timedOutAnswer_;
  mutable bool handedOver_ = false;
};

/// The failure of a request that got no answer in time, naming the time-out it set rather
/// than the wall time a backend measured, so that the line reads the same in every run.
HttpResponse timedOutResponse(std::string_view verb, std::string_view url, double timeoutSeconds);

}  // namespace engine
