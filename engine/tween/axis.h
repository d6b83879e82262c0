#pragma once

namespace engine {

/// One axis of a position, for tweens that move along a single axis.
enum class Axis : int { X = 0, Y = 1, Z = 2 };

}  // namespace engine
