#include "engine/core/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can hand back 360 for tiny negative inputs once rounded.
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion Quaternion::fromAngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return Quaternion{n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::fromEuler(Vec3 degrees) {
  const Quaternion qx = fromAngleAxis(degrees.x, {1, 0, 0});
  const Quaternion qy = fromAngleAxis(degrees.y, {0, 1, 0});
  const Quaternion qz = fromAngleAxis(degrees.z, {0, 0, 1});
  // Applied to a vector: z first, then x, then y.
  return qy * qx * qz;
}

Vec3 Quaternion::toEuler() const {
  // Inverse of fromEuler (y * x * z), read from the rotation matrix: m12 = -sin(x), and the
  // pairs m02/m22 and m10/m11 hold y and z scaled by cos(x). Near the poles those pairs are
  // tiny, so they are formed in double and in the homogeneous form, which does not assume a
  // unit length the float components only approximate.
  const double qx = x;
  const double qy = y;
  const double qz = z;
  const double qw = w;
  const double m00 = qw * qw + qx * qx - qy * qy - qz * qz;
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = qw * qw - qx * qx + qy * qy - qz * qz;
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = qw * qw - qx * qx - qy * qy + qz * qz;
  const double sinX = 2.0 * (qw * qx - qy * qz);
  const double cosX = std::hypot(m02, m22);
  const double ex = std::atan2(sinX, cosX);
  double ey = 0;
  double ez = 0;
  if (cosX > 1e-7) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined, so z takes zero and y the rest.
    ey = std::atan2(-m20, m00);
  }
  const auto degrees = [](double radians) {
    return wrapDegrees(static_cast<float>(radians * (180.0 / std::numbers::pi)));
  };
  return {degrees(ex), degrees(ey), degrees(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quaternion::rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = u.cross(v) * 2.0f;
  return v + t * w + u.cross(t);
}

Quaternion Quaternion::normalized() const {
  const float l = std::sqrt(dot(*this));
  if (l < 1e-8f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Quaternion slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quaternion b = bIn;
  float cosTheta = a.dot(b);
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(cosTheta);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
