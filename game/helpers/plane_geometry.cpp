#include "game/helpers/plane_geometry.h"

#include <cmath>
#include <numbers>

namespace game::geometry {

float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2) {
  const engine::Vec2 d = vec2 - vec1;
  // No direction at all: no angle (atan2 of signed zeros could say 180).
  if (d.x == 0 && d.y == 0) return 0;
  const double unsignedDegrees =
      std::atan2(std::abs(static_cast<double>(d.y)), static_cast<double>(d.x)) * 180.0 /
      std::numbers::pi;
  return static_cast<float>(vec2.y < vec1.y ? -unsignedDegrees : unsignedDegrees);
}

bool lineIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                      engine::Vec2& intersection) {
  // Franklin Antonio's test (Graphics Gems III): bounding-box rejection per axis first,
  // then the signs of the two parameters against their common denominator f.
  const float ax = p2.x - p1.x;
  const float bx = p3.x - p4.x;
  const float x1lo = ax < 0 ? p2.x : p1.x;
  const float x1hi = ax < 0 ? p1.x : p2.x;
  if (bx > 0) {
    if (x1hi < p4.x || p3.x < x1lo) return false;
  } else {
    if (x1hi < p3.x || p4.x < x1lo) return false;
  }

  const float ay = p2.y - p1.y;
  const float by = p3.y - p4.y;
  const float y1lo = ay < 0 ? p2.y : p1.y;
  const float y1hi = ay < 0 ? p1.y : p2.y;
  if (by > 0) {
    if (y1hi < p4.y || p3.y < y1lo) return false;
  } else {
    if (y1hi < p3.y || p4.y < y1lo) return false;
  }

  const float cx = p1.x - p3.x;
  const float cy = p1.y - p3.y;
  const float f = ay * bx - ax * by;
  const float d = by * cx - bx * cy;
  const float e = ax * cy - ay * cx;
  if (f > 0) {
    if (d < 0 || d > f || e < 0 || e > f) return false;
  } else {
    if (d > 0 || d < f || e > 0 || e < f) return false;
  }
  if (f == 0) return false;

  intersection = {p1.x + ax * d / f, p1.y + ay * d / f};
  return true;
}

}  // namespace game::geometry
