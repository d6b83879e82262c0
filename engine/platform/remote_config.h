#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// How a remote configuration fetch ended.
enum class RemoteFetchStatus { Cancelled, Failed, Succeeded };

/// Values (text by key) that the app can change from a server without an update. Defaults
/// are registered first; a fetch gets new values, which take effect once activated; a
/// lookup of a key the active values lack gives its default (or "" without one).
class RemoteConfig {
 public:
  using FetchDone = std::function<void(RemoteFetchStatus)>;

  virtual ~RemoteConfig() = default;

  virtual void setDefaults(std::map<std::string, std::string> defaults) = 0;
  virtual void setDeveloperMode(bool on) = 0;
  /// Starts a fetch. done runs once, on a worker thread (or inside the call when the fetch
  /// cannot start); it should only activate the values and post work to the main thread.
  /// A cache expiration of zero always asks the server; a larger one reuses values fetched
  /// successfully less than that many seconds ago.
  virtual void fetch(double cacheExpirationSeconds, FetchDone done) = 0;
  /// Makes the last fetched values the active ones; false when nothing new was fetched.
  /// Thread-safe.
  virtual bool activateFetched() = 0;
  /// Thread-safe.
  virtual std::string getString(std::string_view key) const = 0;
};

}  // namespace engine
