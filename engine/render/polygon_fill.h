#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/software_rasterizer.h"

namespace engine::raster {

/// Fills a convex polygon of three or four vertices into frame, one exact span per row.
/// corners go so that the polygon's area, as `polygonArea` measures it, is positive.
/// Texture coordinates and colours are taken as affine over the polygon, from its first
/// three corners. A pixel is covered when its centre is inside every edge, or exactly on an
/// edge that is a top or left one; the float edge test that decides it is the same as a
/// triangle-at-a-time fill, so a triangle covers the same pixels either way.
void fillConvex(Image& frame, const DrawVertex* const* corners, int count, const Texture* texture,
                const PixelClip& clip);

/// Twice the signed area of triangle (a, b, c) in the coverage rule's float arithmetic.
inline float polygonArea(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace engine::raster
