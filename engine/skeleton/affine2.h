#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/math/vec2.h"

namespace engine {

/// A 2D affine map p -> (a x + b y + tx, c x + d y + ty): bone transforms and the way from
/// a skeleton's space to the world or the screen.
struct Affine2 {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  static constexpr Affine2 identity() { return {}; }
  /// Translate, then rotate (degrees, counter-clockwise), then scale, applied to a point
  /// in the order scale, rotate, translate.
  static Affine2 fromTrs(Vec2 translation, float rotationDegrees, Vec2 scale) {
    const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, translation.x, translation.y};
  }
  /// The map whose columns are the images of the x and y axes, placed at origin.
  static constexpr Affine2 fromAxes(Vec2 origin, Vec2 xAxis, Vec2 yAxis) {
    return {xAxis.x, yAxis.x, xAxis.y, yAxis.y, origin.x, origin.y};
  }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  constexpr Vec2 translation() const { return {tx, ty}; }
  constexpr float determinant() const { return a * d - b * c; }

  /// This map after other: (this * other)(p) = this(other(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }

  /// The inverse map; a degenerate map (zero scale) inverts to one that sends every point to
  /// the inverse of the translation alone.
  constexpr Affine2 inverse() const {
    const float det = determinant();
    if (det == 0) return {1, 0, 0, 1, -tx, -ty};
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
  }
};

}  // namespace engine
