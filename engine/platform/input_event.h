#pragma once

#include <cstdint>

#include "engine/core/math/vec2.h"

namespace engine {

enum class InputEventKind : std::uint8_t {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,
  MouseMove,
  MouseUp,
};

/// A pointer event from any source (the window, the injector), before the frame turns it
/// into touch phases and button states.
struct InputEvent {
  InputEventKind kind = InputEventKind::TouchDown;
  /// The finger id for touches, the button (0 left, 1 right, 2 middle) for the mouse.
  std::int32_t id = 0;
  /// Screen pixels, origin at the bottom-left.
  Vec2 position{};
};

}  // namespace engine
