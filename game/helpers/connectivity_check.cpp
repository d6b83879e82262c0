/*
 * Decides whether the internet can be reached by fetching a configured page and looking for a
 * known marker near its start. The blocking and the asynchronous form share the same plan, request
 * options and judgement of the reply. The asynchronous one returns an object to poll, which judges
 * the reply when first asked after the request is done. Whatever prevents the check from running
 * counts as no connection.
 */
#include "game/helpers/connectivity_check.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/platform/http_client.h"
#include "game/helpers/text_helpers.h"

namespace game {

namespace {
// The connectivity check reads at most this many characters of the page.
constexpr std::size_t kConnectivityHeadChars = 80;

// Where the check goes and for how long; nullopt (after a log line) when it cannot run.
struct CheckPlan {
  std::string page;
  double timeoutSeconds;
  // Borrowed from the engine's services; never null in a plan that planConnectivityCheck returns.
  engine::HttpClient* http;
};

std::optional<CheckPlan> planConnectivityCheck(engine::Engine& engine) {
  const engine::AppConfig& config = engine.config();
  CheckPlan plan{config.getString(kConnectivityPageKey, std::string(kDefaultConnectivityPage)),
                 config.getNumber(kConnectivityTimeoutKey, kDefaultConnectivityTimeoutSeconds),
                 engine.service<engine::HttpClient>()};
  // Without a time-out a page that never answers would keep the check open for good.
  if (!(plan.timeoutSeconds > 0) || !std::isfinite(plan.timeoutSeconds)) {
    // The negated comparison also catches NaN, for which "> 0" is false, and isfinite catches
    // infinity. Such values are replaced, so a bad setting does not stop the check.
    engine.log().warning(std::string(kConnectivityTimeoutKey) +
                         " must be a number of seconds above 0; using " +
                         std::to_string(kDefaultConnectivityTimeoutSeconds));
    plan.timeoutSeconds = kDefaultConnectivityTimeoutSeconds;
  }
  if (!plan.http) {
    engine.log().error(
        "internetNetworkAvailable: no HttpClient service is installed; call "
        "engine::installPlatformServices at start-up");
    return std::nullopt;
  }
  return plan;
}

// The limit comes to 80 * 4 = 320 bytes, enough for the head even if each character takes the full
// four.
engine::HttpRequestOptions checkOptions(const CheckPlan& plan) {
  // 80 characters are at most 4 bytes each in UTF-8; the rest of the page is not needed.
  return {.timeoutSeconds = plan.timeoutSeconds, .maxBodyBytes = kConnectivityHeadChars * 4};
}

// A good status alone is not enough: a login page that a network puts in place of the real one can
// answer 200 too, but lacks the marker. The marker must lie wholly within the first 80 characters.
bool pageLooksLikeItself(engine::Log& log, const std::string& page,
                         const engine::HttpResponse& response) {
  if (!response.ok || response.status > 298) {
    const std::string why = response.error.empty()
                                ? page + " answered HTTP " + std::to_string(response.status)
                                : response.error;
    log.debug("internetNetworkAvailable: no: " + why);
    return false;
  }
  // The cut is counted in characters and turned into bytes, so it does not split a multi-byte
  // character.
  const std::string_view head =
      std::string_view(response.body)
          .substr(0, text::utf8PrefixBytes(response.body, kConnectivityHeadChars));
  if (head.empty() || head.find(kConnectivityMarker) == std::string_view::npos) {
    log.debug("internetNetworkAvailable: no: " + page + " does not look like itself");
    return false;
  }
  return true;
}

}  // namespace

// Blocks the caller until the reply or the time-out; any exception on the way counts as no.
bool connectivity::internetNetworkAvailable(engine::Engine& engine) {
  try {
    const std::optional<CheckPlan> plan = planConnectivityCheck(engine);
    if (!plan) return false;
    return pageLooksLikeItself(engine.log(), plan->page,
                               plan->http->get(plan->page, checkOptions(*plan)));
  } catch (...) {
    return false;
  }
}

ConnectivityCheck::ConnectivityCheck(engine::Log& log, std::string page,
                                     std::shared_ptr<engine::HttpRequest> request)
    : log_(log), page_(std::move(page)), request_(std::move(request)) {}

bool ConnectivityCheck::isDone() const {
  // Without a request there is nothing to wait for, so a check that could not start is done at
  // once.
  return !request_ || request_->isDone();
}

bool ConnectivityCheck::available() {
  // Also false while the request still runs, so ask isDone first to tell "not yet" from "no".
  if (!request_ || !request_->isDone()) return false;
  // The judgement is kept, so repeated calls give the same answer and log a refusal only once.
  if (!answer_) answer_ = pageLooksLikeItself(log_, page_, request_->response());
  return *answer_;
}

// The result is never null: if the plan or the start of the request fails, the caller gets a check
// that is already done and answers no.
std::shared_ptr<ConnectivityCheck> connectivity::internetNetworkAvailableAsync(
    engine::Engine& engine) {
  std::optional<CheckPlan> plan;
  std::shared_ptr<engine::HttpRequest> request;
  try {
    plan = planConnectivityCheck(engine);
    if (plan) request = plan->http->getAsync(plan->page, checkOptions(*plan));
  } catch (const std::exception& e) {
    engine.log().debug(std::string("internetNetworkAvailable: no: ") + e.what());
    request = nullptr;
  }
  return std::make_shared<ConnectivityCheck>(engine.log(), plan ? plan->page : std::string(),
                                             std::move(request));
}

}  // namespace game
