#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

/// Flags that are set once per run of the app and never cleared, kept by the engine (a run
/// is one engine), so that each test's engine starts a fresh run.
class RunOnce {
 public:
  /// True the first time it is asked for `what` in this engine; false every later time.
  static bool first(engine::Engine& engine, std::string_view what);
  /// Whether `what` was already asked for.
  static bool done(engine::Engine& engine, std::string_view what);

 private:
  std::set<std::string, std::less<>> done_;
};

}  // namespace game
