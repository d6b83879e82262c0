#pragma once

#include "engine/core/math/vec2.h"

namespace engine {
class Engine;
}

namespace game {

/// True when any UI element that takes pointer hits lies under the screen point (pixels,
/// origin bottom-left). A scene with no UI event system has none.
bool isUiUnderScreenPoint(engine::Engine& engine, engine::Vec2 screenPixels);

}  // namespace game
