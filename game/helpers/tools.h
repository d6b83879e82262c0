#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"

namespace engine {
class Engine;
class HttpRequest;
class Log;
class Random;
}  // namespace engine

namespace game {

/// A connectivity check under way (see Tools::internetNetworkAvailableAsync). Main thread.
class ConnectivityCheck {
 public:
  ConnectivityCheck(engine::Log& log, std::string page,
                    std::shared_ptr<engine::HttpRequest> request);
  /// True once the answer is in (at once when the check could not start).
  bool isDone() const;
  /// False until done; then whether the page answered and looks like itself.
  bool available();

 private:
  engine::Log& log_;
  std::string page_;
  std::shared_ptr<engine::HttpRequest> request_;
  std::optional<bool> answer_;
};

/// App setting: the address of the public page the connectivity check fetches.
inline constexpr std::string_view kConnectivityPageKey = "connectivityPage";
/// A page whose first 80 characters hold the connectivity marker.
inline constexpr std::string_view kDefaultConnectivityPage = "https://www.google.com/";
/// App setting: how long the connectivity check waits before it answers false.
inline constexpr std::string_view kConnectivityTimeoutKey = "connectivityTimeoutSeconds";
inline constexpr double kDefaultConnectivityTimeoutSeconds = 3.0;
/// The text the connectivity page shows near its start.
inline constexpr std::string_view kConnectivityMarker = "schema.org/WebPage";

/// Stateless helpers used across the app. Everything runs on the main thread; the ones that
/// log, draw random numbers or reach outside services take the engine (or what they need).
class Tools {
 public:
  Tools() = delete;

  /// "RRGGBB" or "RRGGBBAA", after taking out every "0x" and then every "#". Throws
  /// std::invalid_argument naming the text when it is not six or eight hexadecimal digits.
  static engine::Color hexToColor(std::string_view hex);
  /// The text without accents and other non-spacing marks ("ñ" gives "n"), recomposed.
  /// Invalid UTF-8 comes back with U+FFFD in its place.
  static std::string RemoveDiacritics(std::string_view text);
  /// The first character upper-cased, the rest unchanged; one character is upper-cased as
  /// a whole, no text gives no text.
  static std::string FirstLetterToUpper(std::string_view str);
  /// init, init ± 1, ... towards end, end excluded.
  static std::vector<int> GenerateConsecutiveNumbers(int init, int end);
  /// Shuffles in place, every order equally likely, drawing from `random`.
  static void ShuffleNumbers(std::span<int> numbers, engine::Random& random);
  /// Signed angle in degrees of vec2 - vec1 from the positive x axis: 0 to 180 above the
  /// axis (straight left is +180), 0 to -180 below it.
  static float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2);
  /// Whether segment p1-p2 meets segment p3-p4 (touching ends count; parallel and
  /// collinear segments never do). The meeting point goes to `intersection` only on success.
  static bool lineIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                               engine::Vec2& intersection);
  /// Whether an Android package of that exact name is installed, asked synchronously
  /// through the engine's AndroidBridge. Throws std::runtime_error where there is no
  /// Android (the desktop build's bridge refuses every call).
  static bool checkPackageAppIsPresent(engine::Engine& engine, std::string_view package);
  /// Whether the connectivity page can be fetched and looks like itself. Blocks the caller
  /// for at most the connectivityTimeoutSeconds setting (3 s unless set); never throws:
  /// every failure answers false. For callers off the main thread: the game asks
  /// internetNetworkAvailableAsync instead.
  static bool internetNetworkAvailable(engine::Engine& engine);
  /// The same check without waiting: the page is fetched on the HTTP worker and the
  /// returned check reads as done in a later frame (a routine can co_await
  /// waitUntil([&] { return check->isDone(); })). Never null; never throws.
  static std::shared_ptr<ConnectivityCheck> internetNetworkAvailableAsync(engine::Engine& engine);
  /// Logs each element on a line of its own.
  static void PrintIntArray(engine::Engine& engine, std::span<const int> n);
  /// Logs `error` as an error, then asks the app to quit.
  static void PrintException(engine::Engine& engine, std::string_view error);
};

}  // namespace game
