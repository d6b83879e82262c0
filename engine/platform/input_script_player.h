#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/platform/input_script.h"

namespace engine {

class Engine;
class InputInjector;
class SceneObject;

/// Finds the screen point (pixels, origin bottom-left) a click on an object aims at, or
/// nullopt with `why` filled. The rooms that know where objects show (UI, physics, render)
/// sit above this one, so the runner supplies it.
using ClickPointFinder = std::function<std::optional<Vec2>(SceneObject& object, std::string& why)>;

/// Replays an input script, a service owned by the engine. Each action fires in the first
/// frame whose game time reaches its time, before that frame's input is read, so its
/// touch shows in that same frame. Click and hold resolve their path at that moment; a
/// path that matches nothing is one error line and the script goes on.
class InputScriptPlayer {
 public:
  InputScriptPlayer(Engine& engine, InputInjector& injector)
      : engine_(engine), injector_(injector) {}

  /// Replaces any script being played.
  void play(InputScript script);
  /// Click and hold actions aim with this; without one they are logged and skipped.
  void setClickPointFinder(ClickPointFinder finder) { clickPointOf_ = std::move(finder); }
  /// True when every action (and every pending hold release) has fired.
  bool finished() const { return next_ >= script_.actions.size() && releases_.empty(); }
  /// Fires the actions that are due; the Input frame hook calls it.
  void update();

 private:
  struct Release {
    std::int32_t finger;
    Vec2 pixels;
  };
  void fire(const InputAction& action);
  std::optional<Vec2> resolve(const InputAction& action);
  Vec2 fromTopLeft(Vec2 pixels) const;

  Engine& engine_;
  InputInjector& injector_;
  InputScript script_;
  std::size_t next_ = 0;
  /// Pending hold releases by time; equal times keep the order their holds began in.
  std::multimap<double, Release> releases_;
  ClickPointFinder clickPointOf_;
};

}  // namespace engine
