#pragma once

#include <cstdint>

#include "engine/platform/input.h"

namespace game {

/// True when the UI had the pointer (a finger id, or the mouse's id) this frame, as the
/// UI event system marked it before the world's turn: it lay over a UI element that takes
/// pointer hits, or a UI handler holds its press. The world then leaves it alone.
inline bool isUiUnderPointer(const engine::Input& input, std::int32_t pointerId) {
  return input.isOverUi(pointerId) || input.isHandled(pointerId);
}

}  // namespace game
