#pragma once

#include "engine/core/math/vec3.h"

namespace engine {

/// A unit quaternion for rotations. Euler angles are in degrees and applied in the
/// order z, then x, then y, as in the common game-engine convention.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion fromEuler(Vec3 degrees);
  static Quaternion fromAngleAxis(float degrees, Vec3 axis);

  /// Euler angles in degrees, each in [0, 360).
  Vec3 toEuler() const;

  Quaternion operator*(const Quaternion& o) const;
  Vec3 rotate(Vec3 v) const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  float dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  Quaternion normalized() const;
  bool operator==(const Quaternion&) const = default;
};

/// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);

}  // namespace engine
