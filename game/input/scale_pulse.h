#pragma once

#include "engine/core/math/vec3.h"

namespace engine {
class Transform;
class TweenEngine;
}  // namespace engine

namespace game {

/// The world buttons' press feedback: kills the tweens on the transform without
/// completing them, puts the local scale back to `originalScale`, then tweens it out to
/// (scale, scale, scale) and back over 0.25 s each way with InOutSine.
void playScalePulse(engine::TweenEngine& tweens, engine::Transform& target,
                    engine::Vec3 originalScale, float scale);

}  // namespace game
