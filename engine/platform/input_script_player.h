#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/platform/input_script.h"

namespace engine {

class Engine;
class InputInjector;
class SceneObject;

/// The screen point (pixels, origin bottom-left) a click on an object aims at: the centre
/// of its UI rectangle, else of its 2D collider's bounds, else of its renderer's bounds,
/// seen through the main camera. nullopt with `why` filled when there is none.
std::optional<Vec2> clickPointOf(Engine& engine, SceneObject& object, std::string& why);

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
  /// True when every action (and every pending hold release) has fired.
  bool finished() const { return next_ >= script_.actions.size() && releases_.empty(); }
  /// Fires the actions that are due; the Input frame hook calls it.
  void update();

 private:
  struct Release {
    double atSeconds;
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
  std::vector<Release> releases_;
};

}  // namespace engine
