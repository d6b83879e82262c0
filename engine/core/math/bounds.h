#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math/vec3.h"

namespace engine {

/// A world-aligned box held as its centre and half-size (extents); contains() includes the
/// faces, so a box built around points contains every one of them. A default Bounds is the
/// point at the origin, so grow from Bounds{firstPoint} rather than from Bounds{}.
struct Bounds {
  Vec3 center = {};
  Vec3 extents = {};

  /// The box spanning two corners; the corners may come in any order.
  static Bounds fromMinMax(Vec3 cornerA, Vec3 cornerB) {
    const auto axis = [](float a, float b, float& c, float& e) {
      const float lo = std::min(a, b);
      const float hi = std::max(a, b);
      // Halving first keeps the sum from overflowing for huge boxes.
      c = lo * 0.5f + hi * 0.5f;
      e = hi * 0.5f - lo * 0.5f;
      // Rounding may leave a face a hair inside a corner; widen until both are covered.
      while (c - e > lo || c + e < hi) e = std::nextafter(e, std::numeric_limits<float>::max());
    };
    Bounds b;
    axis(cornerA.x, cornerB.x, b.center.x, b.extents.x);
    axis(cornerA.y, cornerB.y, b.center.y, b.extents.y);
    axis(cornerA.z, cornerB.z, b.center.z, b.extents.z);
    return b;
  }

  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2.0f; }

  constexpr bool contains(Vec3 p) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }

  /// Grows the box just enough to hold point.
  void encapsulate(Vec3 point) { encapsulate(Bounds{point, Vec3::zero()}); }

  /// Grows the box just enough to hold other as well.
  void encapsulate(const Bounds& other) {
    const Vec3 lo = min();
    const Vec3 hi = max();
    const Vec3 otherLo = other.min();
    const Vec3 otherHi = other.max();
    *this = fromMinMax(
        {std::min(lo.x, otherLo.x), std::min(lo.y, otherLo.y), std::min(lo.z, otherLo.z)},
        {std::max(hi.x, otherHi.x), std::max(hi.y, otherHi.y), std::max(hi.z, otherHi.z)});
  }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
