#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"

namespace engine {

class SceneObject;

/// What a UI pointer event tells its handler. Valid only during the call; keep the
/// handles, not the struct, for longer.
struct PointerEventData {
  /// The finger id of a touch, or -1 for the mouse.
  std::int32_t pointerId = -1;
  /// Screen pixels, origin bottom-left.
  Vec2 position{};
  /// Movement since the previous frame, in pixels.
  Vec2 delta{};
  /// Where the pointer went down.
  Vec2 pressPosition{};
  /// The topmost UI element under the pointer.
  Handle<SceneObject> pointerEnter;
  /// The element that took the press (it gets the up), if any.
  Handle<SceneObject> pointerPress;
  /// The topmost element under the pointer when it went down.
  Handle<SceneObject> rawPointerPress;
  /// The element that takes drags from this press, if any.
  Handle<SceneObject> pointerDrag;
  /// False once the press became a drag: its release is then not a click.
  bool eligibleForClick = false;
  bool dragging = false;
};

}  // namespace engine
