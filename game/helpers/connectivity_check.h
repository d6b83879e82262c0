#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class HttpRequest;
class Log;
}  // namespace engine

namespace game {

/// A connectivity check under way (see connectivity::internetNetworkAvailableAsync). Main thread.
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

namespace connectivity {

/// Whether the connectivity page can be fetched and looks like itself. Blocks the caller
/// for at most the connectivityTimeoutSeconds setting (3 s unless set); never throws:
/// every failure answers false. For callers off the main thread: the game asks
/// internetNetworkAvailableAsync instead.
bool internetNetworkAvailable(engine::Engine& engine);
/// The same check without waiting: the page is fetched on the HTTP worker and the
/// returned check reads as done in a later frame (a routine can co_await
/// waitUntil([&] { return check->isDone(); })). Never null; never throws.
std::shared_ptr<ConnectivityCheck> internetNetworkAvailableAsync(engine::Engine& engine);

}  // namespace connectivity

}  // namespace game
