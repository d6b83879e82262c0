#pragma once

#include <cstdint>
#include <map>

#include "engine/core/math/vec2.h"

namespace engine {

class Input;

/// Input made in code, for headless runs and tests. Each call queues events that the next
/// frame turns into state: a press shows as Began in the next frame, Stationary while it
/// is held still, Moved in frames with a move, and Ended in the frame of its release.
/// Injected touches are touches like any other (off the desktop the primary one also
/// drives the mouse, as on a phone); the injected mouse is the mouse. Positions are screen
/// pixels with the origin at the bottom-left. A service owned by the engine; main thread
/// only.
class InputInjector {
 public:
  explicit InputInjector(Input& input) : input_(input) {}

  void press(Vec2 pixels, std::int32_t finger = 0);
  void move(Vec2 pixels, std::int32_t finger = 0);
  void release(Vec2 pixels, std::int32_t finger = 0);
  /// Releases where the finger last was.
  void release(std::int32_t finger = 0);
  void cancel(std::int32_t finger = 0);
  /// A press and its release: Began in the next frame, Ended in the one after.
  void tap(Vec2 pixels, std::int32_t finger = 0);
  /// Where an injected finger last was (zero for one never injected).
  Vec2 lastPosition(std::int32_t finger) const;

  void injectMouseMove(Vec2 pixels);
  void injectMouseDown(Vec2 pixels, int button = 0);
  void injectMouseUp(Vec2 pixels, int button = 0);
  /// Down and up: the button goes down in the next frame and up in the one after.
  void injectMouseClick(Vec2 pixels, int button = 0);

 private:
  Input& input_;
  std::map<std::int32_t, Vec2> lastPositions_;
};

}  // namespace engine
