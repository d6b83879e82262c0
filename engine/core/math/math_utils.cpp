#include "engine/core/math/math_utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float dotOf(float a, float b) { return a * b; }
float dotOf(Vec3 a, Vec3 b) { return a.dot(b); }

// The same steps serve floats and vectors; only the length clamp and the overshoot test
// need a dot product.
template <typename T>
T smoothDampImpl(T current, T target, T& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // A zero smooth time would divide by zero; this is the shortest the spring can be.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Taylor approximation of exp(-x), accurate for the x a frame produces.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const T goal = target;
  T change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float changeSqr = dotOf(change, change);
  if (changeSqr > maxChange * maxChange) change = change * (maxChange / std::sqrt(changeSqr));
  target = current - change;

  const T temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  T output = target + (change + temp) * decay;

  // The approximation can carry the value past the goal in a long frame; stop there.
  if (dotOf(goal - current, output - goal) > 0) {
    output = goal;
    velocity = T{};
  }
  return output;
}

}  // namespace

float moveTowards(float current, float target, float maxDelta) {
  const float delta = target - current;
  if (delta == 0 || std::abs(delta) <= maxDelta) return target;
  return current + sign(delta) * maxDelta;
}

Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
  const Vec2 delta = target - current;
  const float sqrDistance = delta.sqrLength();
  if (sqrDistance == 0 || (maxDelta >= 0 && sqrDistance <= maxDelta * maxDelta)) return target;
  return current + delta * (maxDelta / std::sqrt(sqrDistance));
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 delta = target - current;
  const float sqrDistance = delta.sqrLength();
  if (sqrDistance == 0 || (maxDelta >= 0 && sqrDistance <= maxDelta * maxDelta)) return target;
  return current + delta * (maxDelta / std::sqrt(sqrDistance));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  return smoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return smoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float repeat(float t, float length) {
  if (!(length > 0)) return 0;
  const float r = t - std::floor(t / length) * length;
  // Rounding can land on either bound for t just below a multiple of length.
  return r >= length || r < 0 ? 0.0f : r;
}

float pingPong(float t, float length) {
  if (!(length > 0)) return 0;
  return length - std::abs(repeat(t, 2 * length) - length);
}

float roundHalfToEven(float value) {
  if (!std::isfinite(value)) return value;
  const float below = std::floor(value);
  // Exact for floats: the fraction of a float is itself representable.
  const float fraction = value - below;
  float rounded = below;
  if (fraction > 0.5f) {
    rounded = below + 1;
  } else if (fraction == 0.5f) {
    rounded = std::fmod(below, 2.0f) == 0 ? below : below + 1;
  }
  return std::copysign(rounded, value);
}

float unsignedAngle(Vec2 from, Vec2 to) {
  if (from.sqrLength() * to.sqrLength() < 1e-30f) return 0;
  // atan2 stays accurate for nearly parallel vectors, where acos of the dot loses the angle.
  const float cross = from.x * to.y - from.y * to.x;
  return std::atan2(std::abs(cross), from.dot(to)) * kRadToDeg;
}

float deltaAngle(float current, float target) {
  const float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

Vec3 clampLength(Vec3 v, float maxLength) {
  maxLength = std::max(0.0f, maxLength);
  const float sqrLength = v.sqrLength();
  if (sqrLength <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

float lerp(float a, float b, float t) { return std::lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

float lerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
  return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

float inverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace engine
