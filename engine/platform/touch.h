#pragma once

#include <cstdint>

#include "engine/core/math/vec2.h"

namespace engine {

/// The phase of a touch in the current frame, with the values phones report.
enum class TouchPhase : std::uint8_t {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
};

/// One finger on the screen as seen in the current frame. Ids are small integers that
/// stay with a finger from Began to Ended and are reused by later fingers.
struct Touch {
  std::int32_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Screen pixels, origin at the bottom-left.
  Vec2 position{};
  /// Movement since the previous frame, in pixels (zero in the Began frame).
  Vec2 deltaPosition{};
};

}  // namespace engine
