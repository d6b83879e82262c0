/*
 * Bounds a request's options and decides when its answer becomes visible to the code polling it.
 * begin() fixes the due and expiry times when there is a game clock, finish() stores the backend's
 * answer, and handedOver() weighs the two. done_ means that an answer is stored, handedOver_ that
 * the game clock has released it; without a game clock done_ alone decides.
 */
#include "engine/platform/http_request.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

std::string secondsText(double seconds) {
  std::string text = std::to_string(seconds);
  // "30.000000" becomes "30." and then "30", while "0.250000" becomes "0.25"; the point stops the
  // trimming before the zero of 30.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

long httpTimeoutMilliseconds(double timeoutSeconds) {
  if (!(timeoutSeconds > 0)) return 0;
  // Clamping comes before the conversion so that infinity gives 3600000 and 0.0001 gives 1, not 0,
  // which would mean no time-out.
  const double clamped = std::clamp(timeoutSeconds, kMinHttpTimeoutSeconds, kMaxHttpTimeoutSeconds);
  return std::lround(clamped * 1000.0);
}

HttpRequestOptions boundedHttpOptions(HttpRequestOptions options) {
  const long ms = httpTimeoutMilliseconds(options.timeoutSeconds);
  // Converting back from whole milliseconds makes the stored time-out match the one used: 1.2346
  // becomes 1.235.
  options.timeoutSeconds = ms > 0 ? static_cast<double>(ms) / 1000.0 : kDefaultHttpTimeoutSeconds;
  if (options.maxBodyBytes == 0) options.maxBodyBytes = kDefaultHttpMaxBodyBytes;
  options.maxBodyBytes = std::min(options.maxBodyBytes, kMaxHttpBodyBytes);
  return options;
}

HttpResponse timedOutResponse(std::string_view verb, std::string_view url, double timeoutSeconds) {
  HttpResponse r;
  r.timedOut = true;
  r.error = std::string(verb) + std::string(url) + " failed: no answer within " +
            secondsText(timeoutSeconds) + " s";
  return r;
}

std::shared_ptr<HttpRequest> HttpRequest::begin(const HttpDelivery& delivery, std::string_view verb,
                                                std::string_view url,
                                                const HttpRequestOptions& options) {
  auto request = std::make_shared<HttpRequest>();
  if (delivery.gameTime) {
    const Ticks now = delivery.gameTime();
    const double latency = std::max(0.0, delivery.latencySeconds);
    // At game time 10 s, with a latency of 0.1 and a time-out of 5, the answer is due at 10.1 s
    // and expires at 15 s.
    request->deliverOnGameTime(delivery.gameTime, now + ticksFromSeconds(latency),
                               now + ticksFromSeconds(options.timeoutSeconds),
                               timedOutResponse(verb, url, options.timeoutSeconds));
  }
  return request;
}

void HttpRequest::deliverOnGameTime(std::function<Ticks()> gameTime, Ticks dueTicks,
                                    Ticks expiryTicks, HttpResponse timedOutAnswer) {
  gameTime_ = std::move(gameTime);
  dueTicks_ = dueTicks;
  expiryTicks_ = expiryTicks;
  timedOutAnswer_ = std::move(timedOutAnswer);
}

bool HttpRequest::handedOver() const {
  if (!gameTime_) {
    std::lock_guard lock(mutex_);
    return done_;
  }
  if (handedOver_) return true;
  const Ticks now = gameTime_();
  std::unique_lock lock(mutex_);
  // Tested before the due time, so a poll this late never blocks; a real answer already stored is
  // kept.
  if (now >= expiryTicks_) {
    // However the wall clock went, what has not answered by now has timed out.
    if (!done_ || response_.timedOut) response_ = timedOutAnswer_;
    done_ = true;
    handedOver_ = true;
    return true;
  }
  if (now < dueTicks_) return false;
  // Due: the answer decides what the game sees, so the poll waits for it; a time-out
  // (curl's own, on the wall clock) waits in turn for the game time of its expiry.
  answered_.wait(lock, [this] { return done_; });
  // done_ is already true here, yet the request still reads as running until a poll reaches
  // expiryTicks_ and puts timedOutAnswer_ in place.
  if (response_.timedOut) return false;
  handedOver_ = true;
  return true;
}

bool HttpRequest::isDone() const {
  return handedOver();
}

bool HttpRequest::waitForAnswer(double seconds) const {
  // Looks at done_ only and hands nothing over, so isDone() can still be false after this returns
  // true.
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                            [this] { return done_; });
}

std::string HttpRequest::error() const {
  // handedOver() takes and releases mutex_ itself, so it must be called before the lock below.
  if (!handedOver()) return {};
  std::lock_guard lock(mutex_);
  return response_.error;
}

std::string HttpRequest::text() const {
  if (!handedOver()) return {};
  std::lock_guard lock(mutex_);
  return response_.body;
}

HttpResponse HttpRequest::response() const {
  std::lock_guard lock(mutex_);
  return response_;
}

void HttpRequest::finish(HttpResponse response) {
  {
    std::lock_guard lock(mutex_);
    // A game-time expiry may have settled it already: that answer stands.
    if (handedOver_) return;
    response_ = std::move(response);
    done_ = true;
  }
  // Wakes a poll blocked on a due answer as well as waitForAnswer(), after the lock is released so
  // that they can take it.
  answered_.notify_all();
}

}  // namespace engine
