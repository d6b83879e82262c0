/*
 * Cleans a polygon outline, rejects those it cannot use, and cuts the rest into convex pieces.
 * Points are welded, the winding is made counter-clockwise, and self-contact is ruled out before
 * collinear points go; the later convexity and ear tests depend on that order. Convex outlines
 * stay whole or become a fan, and others go through ear clipping.
 */
#include "engine/physics/polygon_split.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// (0, 0), (1, 0), (0, 1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tolerances scale with the outline so that tiny and huge polygons split alike.
float lengthScale(std::span<const Vec2> pts) {
  float s = 0;
  for (Vec2 p : pts) s = std::max({s, std::abs(p.x), std::abs(p.y)});
  // The floor keeps the tolerances above zero for empty input or points all at the origin.
  return std::max(s, 1e-6f);
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float eps) {
  const float d1 = cross(c, d, a);
  const float d2 = cross(c, d, b);
  const float d3 = cross(a, b, c);
  const float d4 = cross(a, b, d);
  // A proper crossing needs each segment's ends on opposite sides of the other.
  if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
      ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps))) {
    return true;
  }
  // Touching counts as crossing for non-adjacent edges: the outline would pinch.
  const auto onSegment = [eps](Vec2 p, Vec2 q, Vec2 r, float side) {
    return std::abs(side) <= eps && r.x >= std::min(p.x, q.x) - eps &&
           r.x <= std::max(p.x, q.x) + eps && r.y >= std::min(p.y, q.y) - eps &&
           r.y <= std::max(p.y, q.y) + eps;
  };
  return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) ||
         onSegment(a, b, d, d4);
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a counter-clockwise triangle. Points on an edge count as inside, so they block an ear
  // too.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

float signedDoubleArea(std::span<const Vec2> points) {
  float a = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 p = points[i];
    const Vec2 q = points[(i + 1) % points.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

PolygonSplit splitPolygon(std::span<const Vec2> input, std::size_t maxPoints) {
  PolygonSplit out;
  // Fewer than 3 points make no polygon, and the fan's stride of maxPoints - 2 must be at least 1
  // to advance.
  maxPoints = std::max<std::size_t>(maxPoints, 3);
  const float scale = lengthScale(input);
  // Lengths scale linearly and areas by the square: with coordinates up to 10, both tolerances
  // come to 1e-4.
  const float weld = scale * 1e-5f;
  const float areaEps = scale * scale * 1e-6f;

  std::vector<Vec2> pts;
  for (Vec2 p : input) {
    // Only consecutive repeats are merged here; the loop after it handles an outline whose last
    // point repeats the first.
    if (pts.empty() || (p - pts.back()).length() > weld) pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).length() <= weld) pts.pop_back();
  if (pts.size() < 3) {
    out.problem = "needs at least 3 distinct points";
    return out;
  }
  const float area = signedDoubleArea(pts);
  if (std::abs(area) <= areaEps) {
    out.problem = "the points enclose no area";
    return out;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());

  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
      if (segmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n], areaEps)) {
        out.problem = "the outline crosses or touches itself";
        return out;
      }
    }
  }

  // Collinear points add nothing to the outline and would make flat triangles.
  for (bool removed = true; removed && pts.size() > 3;) {
    // Removing a point gives its neighbours a new corner to test, so passes repeat until one
    // removes nothing. Three points are always left.
    removed = false;
    for (std::size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
      const Vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
      const Vec2 next = pts[(i + 1) % pts.size()];
      if (std::abs(cross(prev, pts[i], next)) <= areaEps) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }

  bool convex = true;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]) < 0) convex = false;
  }
  if (convex) {
    if (pts.size() <= maxPoints) {
      out.pieces.push_back(std::move(pts));
      return out;
    }
    // A fan around the first point; each piece shares an edge with the next.
    for (std::size_t start = 1; start + 1 < pts.size(); start += maxPoints - 2) {
      // Ten points with a limit of 8 give {0, 1..7} and {0, 7, 8, 9}: the stride restarts on the
      // previous piece's last point, so no gap opens.
      std::vector<Vec2> piece{pts[0]};
      for (std::size_t k = start; k < pts.size() && piece.size() < maxPoints; ++k) {
        piece.push_back(pts[k]);
      }
      out.pieces.push_back(std::move(piece));
    }
    return out;
  }

  // Ear clipping: the outline is simple and counter-clockwise, so an ear always exists.
  std::vector<Vec2> ring = pts;
  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const std::size_t ip = (i + ring.size() - 1) % ring.size();
      const std::size_t in = (i + 1) % ring.size();
      const Vec2 a = ring[ip];
      const Vec2 b = ring[i];
      const Vec2 c = ring[in];
      // Reflex and nearly flat corners cannot be ears.
      if (cross(a, b, c) <= areaEps) continue;
      bool empty = true;
      for (std::size_t k = 0; k < ring.size() && empty; ++k) {
        if (k == ip || k == i || k == in) continue;
        if (insideTriangle(ring[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.pieces.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Tolerances can still reject every corner; the pieces cut so far are dropped so that a
    // problem never comes with a partial result.
    if (!clipped) {
      out.pieces.clear();
      out.problem = "the outline could not be split into triangles";
      return out;
    }
  }
  // The last three points form the final piece unless they are too flat to matter.
  if (cross(ring[0], ring[1], ring[2]) > areaEps) out.pieces.push_back(ring);
  return out;
}

}  // namespace engine
