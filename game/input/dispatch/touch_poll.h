#pragma once

#include <functional>

#include "engine/core/math/vec3.h"
#include "game/input/dispatch/touch_channels.h"

namespace engine {
class Engine;
}

namespace game {

/// One frame's poll, shared by both dispatchers: every touch of the platform in list
/// order, then on the desktop the left mouse button as finger 10. `accept` filters touches
/// by finger id; `afterTouch` runs after the phase table for each touch dispatched.
struct TouchPoll {
  engine::Engine& engine;
  TouchChannels& channels;
  engine::Vec3& lastTouchPosition;
  std::function<bool(int fingerId)> accept;
  std::function<void(int, engine::Vec2, engine::TouchPhase)> afterTouch;

  void run();

 private:
  void handle(int fingerId, engine::Vec2 position, engine::TouchPhase phase);
};

/// Where the desktop mouse stands in for a finger.
inline constexpr int kEditorMouseFingerId = 10;

}  // namespace game
