#pragma once

#include <limits>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {

/// Steps from current towards target by at most maxDelta, landing exactly on target when
/// it is that close; a negative maxDelta moves away.
float moveTowards(float current, float target, float maxDelta);
Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

/// Critically damped spring towards target that settles in about smoothTime seconds and
/// never overshoots it. velocity is the caller's state: keep it between frames, zero to reset.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

/// t wrapped into [0, length); 0 when length is not positive.
float repeat(float t, float length);

/// Triangle wave rising from 0 to length and back as t grows by 2 * length; 0 when length
/// is not positive.
float pingPong(float t, float length);

/// Rounds to the nearest integer and ties to the even one, keeping the sign of zero.
float roundHalfToEven(float value);

/// Angle between the two directions in degrees, in [0, 180]; 0 when either is about zero.
float unsignedAngle(Vec2 from, Vec2 to);

/// Shortest signed turn from current to target in degrees, in (-180, 180].
float deltaAngle(float current, float target);

/// v shortened to maxLength when longer; a negative maxLength counts as zero.
Vec3 clampLength(Vec3 v, float maxLength);

/// 1 for zero and positive values, -1 for negative ones.
constexpr float sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// Blend with t clamped to [0, 1]: exactly a at 0 and exactly b at 1.
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);

/// Blend that extrapolates for t outside [0, 1], as overshooting eases need.
float lerpUnclamped(float a, float b, float t);
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);

/// Where value sits between a and b, clamped to [0, 1]; 0 when a equals b.
float inverseLerp(float a, float b, float value);

/// True when the points are closer than 1e-5, the tolerance positions are compared with.
constexpr bool approximatelyEqual(Vec3 a, Vec3 b) { return (a - b).sqrLength() < 1e-10f; }

}  // namespace engine
