#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math/vec2.h"

namespace engine {

/// Convex pieces covering a simple polygon, or why there are none.
struct PolygonSplit {
  /// Counter-clockwise pieces of 3 to maxPoints points; empty when `problem` is set.
  std::vector<std::vector<Vec2>> pieces;
  std::string problem;
};

/// Splits a simple polygon (either winding) into convex pieces: a convex polygon of at
/// most maxPoints points comes back whole, a larger convex one as a fan, any other simple
/// polygon as triangles. Repeated and collinear points are dropped first. Crossing edges,
/// fewer than three distinct points or no area give a problem instead.
PolygonSplit splitPolygon(std::span<const Vec2> points, std::size_t maxPoints = 8);

/// Twice the signed area: positive for counter-clockwise points.
float signedDoubleArea(std::span<const Vec2> points);

}  // namespace engine
