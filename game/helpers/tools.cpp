#include "game/helpers/tools.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/http_client.h"
#include "game/helpers/text_helpers.h"

namespace game {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void badColour(std::string_view hex, std::string_view why) {
  throw std::invalid_argument("hexToColor: \"" + std::string(hex) + "\" is not a colour (" +
                              std::string(why) +
                              "); write six hexadecimal digits RRGGBB or eight RRGGBBAA, "
                              "optionally after \"#\" or \"0x\"");
}

float hexByte(std::string_view hex, const std::string& digits, std::size_t at) {
  const int hi = hexDigit(digits[at]);
  const int lo = hexDigit(digits[at + 1]);
  if (hi < 0 || lo < 0) badColour(hex, "it holds a character that is not a hexadecimal digit");
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// Bytes of the first `count` code points of UTF-8 text (all of it when shorter).
std::size_t utf8PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && seen++ == count) return i;
  }
  return text.size();
}

// The connectivity check reads at most this many characters of the page.
constexpr std::size_t kConnectivityHeadChars = 80;

}  // namespace

engine::Color Tools::hexToColor(std::string_view hex) {
  const std::string digits = text::removeAll(text::removeAll(hex, "0x"), "#");
  // Only six or eight digits make a colour: a seventh or ninth digit is a typo whose
  // colour would otherwise come out silently wrong.
  if (digits.size() != 6 && digits.size() != 8) {
    badColour(hex, std::to_string(digits.size()) + " digits after the prefix");
  }
  engine::Color c;
  c.r = hexByte(hex, digits, 0);
  c.g = hexByte(hex, digits, 2);
  c.b = hexByte(hex, digits, 4);
  c.a = digits.size() == 8 ? hexByte(hex, digits, 6) : 1.0f;
  return c;
}

std::string Tools::FirstLetterToUpper(std::string_view str) {
  if (str.empty()) return {};
  const std::size_t firstBytes = utf8PrefixBytes(str, 1);
  if (firstBytes == str.size()) return text::toUpper(str);
  // The rest is appended byte for byte, as it came.
  return text::toUpper(str.substr(0, firstBytes)) + std::string(str.substr(firstBytes));
}

std::vector<int> Tools::GenerateConsecutiveNumbers(int init, int end) {
  const int step = end >= init ? 1 : -1;
  const std::int64_t count = std::abs(static_cast<std::int64_t>(end) - init);
  std::vector<int> numbers(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    numbers[static_cast<std::size_t>(i)] = static_cast<int>(init + i * step);
  }
  return numbers;
}

void Tools::ShuffleNumbers(std::span<int> numbers, engine::Random& random) {
  const int length = static_cast<int>(numbers.size());
  for (int i = 0; i < length; ++i) {
    const int j = random.range(i, length);
    std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(j)]);
  }
}

float Tools::AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2) {
  const engine::Vec2 d = vec2 - vec1;
  // No direction at all: no angle (atan2 of signed zeros could say 180).
  if (d.x == 0 && d.y == 0) return 0;
  const double unsignedDegrees =
      std::atan2(std::abs(static_cast<double>(d.y)), static_cast<double>(d.x)) * 180.0 /
      std::numbers::pi;
  return static_cast<float>(vec2.y < vec1.y ? -unsignedDegrees : unsignedDegrees);
}

bool Tools::lineIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                             engine::Vec2& intersection) {
  // Franklin Antonio's test (Graphics Gems III): bounding-box rejection per axis first,
  // then the signs of the two parameters against their common denominator f.
  const float ax = p2.x - p1.x;
  const float bx = p3.x - p4.x;
  const float x1lo = ax < 0 ? p2.x : p1.x;
  const float x1hi = ax < 0 ? p1.x : p2.x;
  if (bx > 0) {
    if (x1hi < p4.x || p3.x < x1lo) return false;
  } else {
    if (x1hi < p3.x || p4.x < x1lo) return false;
  }

  const float ay = p2.y - p1.y;
  const float by = p3.y - p4.y;
  const float y1lo = ay < 0 ? p2.y : p1.y;
  const float y1hi = ay < 0 ? p1.y : p2.y;
  if (by > 0) {
    if (y1hi < p4.y || p3.y < y1lo) return false;
  } else {
    if (y1hi < p3.y || p4.y < y1lo) return false;
  }

  const float cx = p1.x - p3.x;
  const float cy = p1.y - p3.y;
  const float f = ay * bx - ax * by;
  const float d = by * cx - bx * cy;
  const float e = ax * cy - ay * cx;
  if (f > 0) {
    if (d < 0 || d > f || e < 0 || e > f) return false;
  } else {
    if (d > 0 || d < f || e > 0 || e < f) return false;
  }
  if (f == 0) return false;

  intersection = {p1.x + ax * d / f, p1.y + ay * d / f};
  return true;
}

bool Tools::checkPackageAppIsPresent(engine::Engine& engine, std::string_view package) {
  engine::AndroidBridge* bridge = engine.service<engine::AndroidBridge>();
  if (!bridge) {
    throw std::runtime_error(
        "checkPackageAppIsPresent: no AndroidBridge service is installed; call "
        "engine::installPlatformServices at start-up");
  }
  const auto activity = engine::javaObjectOf(
      bridge->getStatic(engine::kPlayerActivityClass, engine::kCurrentActivityField),
      "the current activity");
  constexpr int kNoFlags = 0;
  const auto packageManager =
      engine::javaObjectOf(bridge->call(*activity, "getPackageManager"), "the package manager");
  const auto packages = engine::javaObjectOf(
      bridge->call(*packageManager, "getInstalledPackages", {kNoFlags}), "the installed packages");
  const int size =
      engine::javaIntOf(bridge->call(*packages, "size"), "the size of the installed packages");
  for (int i = 0; i < size; ++i) {
    const auto info = engine::javaObjectOf(bridge->call(*packages, "get", {i}),
                                           "installed package " + std::to_string(i));
    const std::string name =
        engine::javaStringOf(bridge->getField(*info, "packageName"), "packageName");
    if (name == package) return true;
  }
  return false;
}

namespace {

// Where the check goes and for how long; nullopt (after a log line) when it cannot run.
struct CheckPlan {
  std::string page;
  double timeoutSeconds;
  engine::HttpClient* http;
};

std::optional<CheckPlan> planConnectivityCheck(engine::Engine& engine) {
  const engine::AppConfig& config = engine.config();
  CheckPlan plan{config.getString(kConnectivityPageKey, std::string(kDefaultConnectivityPage)),
                 config.getNumber(kConnectivityTimeoutKey, kDefaultConnectivityTimeoutSeconds),
                 engine.service<engine::HttpClient>()};
  // Without a time-out a page that never answers would keep the check open for good.
  if (!(plan.timeoutSeconds > 0) || !std::isfinite(plan.timeoutSeconds)) {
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

engine::HttpRequestOptions checkOptions(const CheckPlan& plan) {
  // 80 characters are at most 4 bytes each in UTF-8; the rest of the page is not needed.
  return {.timeoutSeconds = plan.timeoutSeconds, .maxBodyBytes = kConnectivityHeadChars * 4};
}

bool pageLooksLikeItself(engine::Log& log, const std::string& page,
                         const engine::HttpResponse& response) {
  if (!response.ok || response.status > 298) {
    const std::string why = response.error.empty()
                                ? page + " answered HTTP " + std::to_string(response.status)
                                : response.error;
    log.debug("internetNetworkAvailable: no: " + why);
    return false;
  }
  const std::string_view head =
      std::string_view(response.body)
          .substr(0, utf8PrefixBytes(response.body, kConnectivityHeadChars));
  if (head.empty() || head.find(kConnectivityMarker) == std::string_view::npos) {
    log.debug("internetNetworkAvailable: no: " + page + " does not look like itself");
    return false;
  }
  return true;
}

}  // namespace

bool Tools::internetNetworkAvailable(engine::Engine& engine) {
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
  return !request_ || request_->isDone();
}

bool ConnectivityCheck::available() {
  if (!request_ || !request_->isDone()) return false;
  if (!answer_) answer_ = pageLooksLikeItself(log_, page_, request_->response());
  return *answer_;
}

std::shared_ptr<ConnectivityCheck> Tools::internetNetworkAvailableAsync(engine::Engine& engine) {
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

void Tools::PrintIntArray(engine::Engine& engine, std::span<const int> n) {
  for (const int value : n) engine.log().info(std::to_string(value));
}

void Tools::PrintException(engine::Engine& engine, std::string_view error) {
  engine.log().error(error);
  engine.requestQuit();
}

}  // namespace game
