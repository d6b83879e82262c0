#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/pixel_spans.h"
#include "engine/render/polygon_fill.h"
#include "engine/render/scaled_copies.h"

namespace engine {

namespace {

// Four corners in DrawList::add's order, drawn as the two triangles 0-1-2 and 0-2-3.
bool isDrawListQuad(std::span<const DrawVertex> v, std::span<const int> indices) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  return v.size() == 4 && indices.size() == 6 && std::equal(indices.begin(), indices.end(), kQuad);
}

// The farthest outside the clip texel stepping starts from.
constexpr int kFarStart = 1 << 16;

}  // namespace

using raster::Fixed;
using raster::kFixedOne;
using raster::kFixedShift;
using raster::kSpanChunk;
using raster::toFixed;

void SoftwareRasterizer::resize(int width, int height) {
  frame_.width = std::max(1, width);
  frame_.height = std::max(1, height);
  frame_.pixels.resize(static_cast<std::size_t>(frame_.width) *
                       static_cast<std::size_t>(frame_.height));
}

void SoftwareRasterizer::fill(const PixelClip& clip, Color color) {
  const int x0 = std::max(clip.x0, 0);
  const int y0 = std::max(clip.y0, 0);
  const int x1 = std::min(clip.x1, frame_.width);
  const int y1 = std::min(clip.y1, frame_.height);
  const Rgba8 c = toRgba8(color.withAlpha(1));
  for (int y = y0; y < y1; ++y) {
    Rgba8* row = frame_.pixels.data() + static_cast<std::ptrdiff_t>(y) * frame_.width;
    std::fill(row + x0, row + std::max(x0, x1), c);
  }
}

void SoftwareRasterizer::drawTriangles(std::span<const DrawVertex> vertices,
                                       std::span<const int> indices, const Texture* texture,
                                       const PixelClip& clip, ScaledCopy* copy) {
  PixelClip c{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, frame_.width),
              std::min(clip.y1, frame_.height)};
  if (c.empty()) return;
  if (drawRectangle(vertices, indices, texture, c, copy)) return;
  if (drawConvexQuad(vertices, indices, texture, c)) return;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    drawTriangle(vertices[static_cast<std::size_t>(indices[i])],
                 vertices[static_cast<std::size_t>(indices[i + 1])],
                 vertices[static_cast<std::size_t>(indices[i + 2])], texture, c);
  }
}

namespace {

// How an axis-aligned rectangle in one colour is drawn: the pixels it covers within the clip,
// and for a texture where each pixel's sample sits.
struct RectanglePlan {
  bool visible = false;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // covered pixels within the clip
  int fromX = 0, fromY = 0;            // the first covered pixels before the clip...
  int toX = 0, toY = 0;                // ...and the ends
  raster::Tint tint;
  raster::TexelSource texels;
  Fixed stepX = 0, stepY = 0;
  Fixed startX = 0, fy = 0;              // the samples of pixels (x0, y0)...
  Fixed fromTexelX = 0, fromTexelY = 0;  // ...and (fromX, fromY)
  bool exactColumns = false;             // at scale 1 across, rows are the texture's own rows
};

// A quad as DrawList::add makes it (bottom-left, bottom-right, top-right, top-left; two
// triangles 0-1-2 and 0-2-3) whose corners and texture coordinates line up with the pixel
// axes, in one colour. False when the quad is not such a rectangle.
bool planRectangle(std::span<const DrawVertex> v, std::span<const int> indices,
                   const Texture* texture, const PixelClip& clip, RectanglePlan& plan) {
  if (!isDrawListQuad(v, indices)) return false;
  const Vec2 p0 = v[0].position;
  const Vec2 p1 = v[1].position;
  const Vec2 p2 = v[2].position;
  const Vec2 p3 = v[3].position;
  if (!(p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x)) return false;
  if (!(v[0].uv.y == v[1].uv.y && v[2].uv.y == v[3].uv.y && v[0].uv.x == v[3].uv.x &&
        v[1].uv.x == v[2].uv.x)) {
    return false;
  }
  if (!(v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color)) {
    return false;
  }
  if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p2.x) ||
      !std::isfinite(p2.y) || p0.x == p1.x || p0.y == p3.y) {
    return true;  // nothing covers a pixel centre
  }
  // Pixel centres in [left, right) x [top, bottom), as the top-left rule gives them.
  const float left = std::min(p0.x, p1.x);
  const float right = std::max(p0.x, p1.x);
  const float top = std::min(p0.y, p3.y);
  const float bottom = std::max(p0.y, p3.y);
  const auto firstCentre = [](float edge) {
    return static_cast<double>(std::ceil(static_cast<double>(edge) - 0.5));
  };
  plan.x0 = static_cast<int>(std::max<double>(clip.x0, firstCentre(left)));
  plan.x1 = static_cast<int>(std::min<double>(clip.x1, firstCentre(right)));
  plan.y0 = static_cast<int>(std::max<double>(clip.y0, firstCentre(top)));
  plan.y1 = static_cast<int>(std::min<double>(clip.y1, firstCentre(bottom)));
  if (plan.x0 >= plan.x1 || plan.y0 >= plan.y1) return true;
  plan.tint = raster::makeTint(v[0].color);
  if (plan.tint.a == 0) return true;
  plan.visible = true;
  // Texel positions are stepped from the rectangle's first pixel whatever the clip, so that
  // a pixel reads the same sample however the frame is clipped or split into bands; a
  // first pixel farther out than kFarStart steps from the clip instead.
  plan.fromX = static_cast<int>(std::max<double>(plan.x0 - kFarStart, firstCentre(left)));
  plan.fromY = static_cast<int>(std::max<double>(plan.y0 - kFarStart, firstCentre(top)));
  plan.toX = static_cast<int>(std::min<double>(plan.x1 + kFarStart, firstCentre(right)));
  plan.toY = static_cast<int>(std::min<double>(plan.y1 + kFarStart, firstCentre(bottom)));
  if (!texture) return true;

  plan.texels = raster::texelSource(*texture);
  const int tw = plan.texels.width;
  const int th = plan.texels.height;
  // Texel coordinates along each axis, linear in the pixel centre; bilinear samples are
  // taken half a texel earlier, so that texel centres are read whole.
  const double duPerPixel = (static_cast<double>(v[1].uv.x) - v[0].uv.x) / (p1.x - p0.x);
  const double dvPerPixel = (static_cast<double>(v[3].uv.y) - v[0].uv.y) / (p3.y - p0.y);
  const double half = plan.texels.bilinear ? 0.5 : 0.0;
  const auto texelX = [&](double px) { return (v[0].uv.x + (px - p0.x) * duPerPixel) * tw - half; };
  const auto texelY = [&](double py) { return (v[0].uv.y + (py - p0.y) * dvPerPixel) * th - half; };
  plan.stepX = toFixed(duPerPixel * tw);
  plan.stepY = toFixed(dvPerPixel * th);
  plan.fromTexelX = toFixed(texelX(plan.fromX + 0.5));
  plan.fromTexelY = toFixed(texelY(plan.fromY + 0.5));
  plan.startX = plan.fromTexelX + plan.stepX * (plan.x0 - plan.fromX);
  plan.fy = plan.fromTexelY + plan.stepY * (plan.y0 - plan.fromY);
  const bool bilinear = plan.texels.bilinear;
  const auto onTexel = [bilinear](Fixed f) { return !bilinear || (f & (kFixedOne - 1)) < 128; };
  plan.exactColumns = plan.stepX == kFixedOne && onTexel(plan.startX) &&
                      (plan.startX >> kFixedShift) >= 0 &&
                      (plan.startX >> kFixedShift) + (plan.x1 - plan.x0) <= tw;
  return true;
}

// Samples of an opaque texture drawn untinted replace what is under them: copied, not blended.
void drawSpan(Rgba8* dst, const Rgba8* src, int n, const raster::Tint& tint, bool opaque) {
  if (opaque && tint.identity) {
    std::memcpy(static_cast<void*>(dst), src, static_cast<std::size_t>(n) * sizeof(Rgba8));
  } else {
    raster::blendSpan(dst, src, n, tint);
  }
}

// A bilinear position within half a weight step of a texel reads that texel alone.
bool onTexelOf(const RectanglePlan& plan, Fixed f) {
  return !plan.texels.bilinear || (f & (kFixedOne - 1)) < 128;
}

}  // namespace

bool SoftwareRasterizer::coversOpaquely(std::span<const DrawVertex> vertices,
                                        std::span<const int> indices, const Texture* texture,
                                        const PixelClip& clip, const PixelClip& area) const {
  RectanglePlan plan;
  if (!texture || !planRectangle(vertices, indices, texture, clip, plan) || !plan.visible) {
    return false;
  }
  return texture->opaque() && plan.tint.a == 255 && plan.x0 <= area.x0 && plan.y0 <= area.y0 &&
         plan.x1 >= area.x1 && plan.y1 >= area.y1;
}

ScaledCopy* SoftwareRasterizer::scaledCopyFor(std::span<const DrawVertex> vertices,
                                              std::span<const int> indices, const Texture* texture,
                                              const PixelClip& clip, ScaledCopies& copies) const {
  RectanglePlan plan;
  if (!texture || !planRectangle(vertices, indices, texture, clip, plan) || !plan.visible ||
      plan.exactColumns) {
    return nullptr;
  }
  // A rectangle stepped from its clip has samples that move with the clip: not one copy.
  if (plan.toX - plan.fromX >= kFarStart || plan.toY - plan.fromY >= kFarStart) return nullptr;
  return copies.copyFor(*texture, {plan.fromTexelX, plan.stepX, plan.fromTexelY, plan.stepY,
                                   plan.toX - plan.fromX, plan.toY - plan.fromY});
}

bool SoftwareRasterizer::drawRectangle(std::span<const DrawVertex> v, std::span<const int> indices,
                                       const Texture* texture, const PixelClip& clip,
                                       ScaledCopy* copy) {
  RectanglePlan plan;
  if (!planRectangle(v, indices, texture, clip, plan)) return false;
  if (!plan.visible) return true;
  const int x0 = plan.x0;
  const int x1 = plan.x1;
  const int y0 = plan.y0;
  const int y1 = plan.y1;
  const raster::Tint& tint = plan.tint;
  const int w = frame_.width;
  const auto rowAt = [&](int y) {
    return frame_.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
  };
  Rgba8 buffer[kSpanChunk];
  if (!texture) {
    std::fill(buffer, buffer + kSpanChunk, Rgba8{255, 255, 255, 255});
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; x += kSpanChunk)
        raster::blendSpan(rowAt(y) + x, buffer, std::min(kSpanChunk, x1 - x), tint);
    }
    return true;
  }
  const raster::TexelSource& texels = plan.texels;
  const int th = texels.height;
  const Fixed stepX = plan.stepX;
  const Fixed stepY = plan.stepY;
  raster::ColumnTable columns;
  // The copy's samples are this draw's (scaledCopyFor checked), its start perhaps a hair off.
  if (copy && copy->shape.stepX == stepX && copy->shape.stepY == stepY &&
      copy->shape.width == plan.toX - plan.fromX && copy->shape.height == plan.toY - plan.fromY) {
    // Rows of the copy not yet sampled, whole (as wide as the rectangle before its clip).
    int firstMissing = y1;
    int lastMissing = y0 - 1;
    for (int y = y0; y < y1; ++y) {
      if (copy->rowReady[static_cast<std::size_t>(y - plan.fromY)]) continue;
      firstMissing = std::min(firstMissing, y);
      lastMissing = y;
    }
    const int width = copy->shape.width;
    for (int x = 0; x < width && firstMissing <= lastMissing; x += kSpanChunk) {
      const int n = std::min(kSpanChunk, width - x);
      raster::makeColumns(texels, copy->shape.startX + stepX * x, stepX, n, columns);
      for (int y = firstMissing; y <= lastMissing; ++y) {
        const int row = y - plan.fromY;
        if (copy->rowReady[static_cast<std::size_t>(row)]) continue;
        raster::sampleColumns(texels, columns, copy->shape.startY + stepY * row,
                              copy->row(row) + x);
      }
    }
    for (int y = firstMissing; y <= lastMissing; ++y) {
      copy->rowReady[static_cast<std::size_t>(y - plan.fromY)] = 1;
    }
    for (int y = y0; y < y1; ++y) {
      drawSpan(rowAt(y) + x0, copy->row(y - plan.fromY) + (x0 - plan.fromX), x1 - x0, tint,
               texels.opaque);
    }
    return true;
  }

  const Fixed startX = plan.startX;
  const Fixed fy = plan.fy;
  const bool exactColumns = plan.exactColumns;
  if (exactColumns) {
    // Rows that fall between texel rows are sampled below.
    Fixed ry = fy;
    for (int y = y0; y < y1; ++y, ry += stepY) {
      const int ty = static_cast<int>(ry >> kFixedShift);
      if (!onTexelOf(plan, ry) || ty < 0 || ty >= th) continue;
      const Rgba8* texelRow = texels.texels + static_cast<std::ptrdiff_t>(ty) * texels.width;
      drawSpan(rowAt(y) + x0, texelRow + (startX >> kFixedShift), x1 - x0, tint, texels.opaque);
    }
  }
  // Column by column chunk, so that texel columns are wrapped and weighed once for all rows.
  for (int x = x0; x < x1; x += kSpanChunk) {
    const int n = std::min(kSpanChunk, x1 - x);
    raster::makeColumns(texels, startX + stepX * (x - x0), stepX, n, columns);
    Fixed ry = fy;
    for (int y = y0; y < y1; ++y, ry += stepY) {
      if (exactColumns && onTexelOf(plan, ry) && (ry >> kFixedShift) >= 0 &&
          (ry >> kFixedShift) < th) {
        continue;
      }
      raster::sampleColumns(texels, columns, ry, buffer);
      drawSpan(rowAt(y) + x, buffer, n, tint, texels.opaque);
    }
  }
  return true;
}

// A quad as DrawList::add makes it, convex and with texture coordinates and colours affine
// over it (a turned or sheared sprite), filled as one polygon: no pixel along its diagonal is
// blended twice or left out. False when the quad is not such a one.
bool SoftwareRasterizer::drawConvexQuad(std::span<const DrawVertex> v, std::span<const int> indices,
                                        const Texture* texture, const PixelClip& clip) {
  if (!isDrawListQuad(v, indices)) return false;
  const Vec2 p0 = v[0].position;
  const Vec2 p1 = v[1].position;
  const Vec2 p2 = v[2].position;
  const Vec2 p3 = v[3].position;
  // Convex with a positive or negative area throughout: every corner turns the same way.
  const float turns[4] = {raster::polygonArea(p0, p1, p2), raster::polygonArea(p0, p2, p3),
                          raster::polygonArea(p1, p2, p3), raster::polygonArea(p1, p3, p0)};
  const bool clockwise = turns[0] > 0;
  for (float t : turns) {
    if (!std::isfinite(t) || t == 0 || (t > 0) != clockwise) return false;
  }
  // The fourth corner where the plane of the first three puts it, in texels and colour.
  const double e1x = static_cast<double>(p1.x) - p0.x;
  const double e1y = static_cast<double>(p1.y) - p0.y;
  const double e2x = static_cast<double>(p2.x) - p0.x;
  const double e2y = static_cast<double>(p2.y) - p0.y;
  const double det = e1x * e2y - e2x * e1y;
  const double dx = static_cast<double>(p3.x) - p0.x;
  const double dy = static_cast<double>(p3.y) - p0.y;
  const double s = (dx * e2y - e2x * dy) / det;
  const double t = (e1x * dy - dx * e1y) / det;
  const auto predicted = [&](float a0, float a1, float a2) {
    return a0 + s * (static_cast<double>(a1) - a0) + t * (static_cast<double>(a2) - a0);
  };
  constexpr double kTexelSlack = 1.0 / 256;
  constexpr double kColourSlack = 1.0 / 1024;
  if (texture) {
    const double du = (predicted(v[0].uv.x, v[1].uv.x, v[2].uv.x) - v[3].uv.x) * texture->width();
    const double dv = (predicted(v[0].uv.y, v[1].uv.y, v[2].uv.y) - v[3].uv.y) * texture->height();
    if (!(std::abs(du) <= kTexelSlack && std::abs(dv) <= kTexelSlack)) return false;
  }
  for (int k = 0; k < 4; ++k) {
    const auto channel = [k](const DrawVertex& c) { return (&c.color.r)[k]; };
    const double d = predicted(channel(v[0]), channel(v[1]), channel(v[2])) - channel(v[3]);
    if (!(std::abs(d) <= kColourSlack)) return false;
  }
  const DrawVertex* corners[4] = {&v[0], &v[1], &v[2], &v[3]};
  if (!clockwise) std::swap(corners[1], corners[3]);
  raster::fillConvex(frame_, corners, 4, texture, clip);
  return true;
}

void SoftwareRasterizer::drawTriangle(const DrawVertex& va, const DrawVertex& vb,
                                      const DrawVertex& vc, const Texture* texture,
                                      const PixelClip& clip) {
  const float area = raster::polygonArea(va.position, vb.position, vc.position);
  if (area == 0 || !std::isfinite(area)) return;
  const DrawVertex* corners[3] = {&va, &vb, &vc};
  if (area < 0) std::swap(corners[1], corners[2]);
  raster::fillConvex(frame_, corners, 3, texture, clip);
}

}  // namespace engine
