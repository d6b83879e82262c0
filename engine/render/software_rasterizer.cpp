#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Rgbaf {
  float r, g, b, a;
};

// std::floor may be a library call without SSE4.1; this is exact for the ranges used.
inline int fastFloor(float f) {
  const int i = static_cast<int>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

inline int wrapIndex(int i, int n, WrapMode mode) {
  if (mode == WrapMode::Repeat) {
    i %= n;
    return i < 0 ? i + n : i;
  }
  return std::clamp(i, 0, n - 1);
}

inline Rgbaf texel(const Texture& t, int x, int y) {
  const Rgba8 p = t.pixels()[static_cast<std::size_t>(y * t.width() + x)];
  return {static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b),
          static_cast<float>(p.a)};
}

// u, v in texture space: (0, 0) the bottom-left corner, (1, 1) the top-right.
inline Rgbaf sample(const Texture& t, float u, float v) {
  const int w = t.width();
  const int h = t.height();
  const WrapMode wrap = t.desc().wrap;
  const float fx = u * static_cast<float>(w);
  const float fy = v * static_cast<float>(h);
  if (t.desc().filter == FilterMode::Point) {
    return texel(t, wrapIndex(fastFloor(fx), w, wrap), wrapIndex(fastFloor(fy), h, wrap));
  }
  const float sx = fx - 0.5f;
  const float sy = fy - 0.5f;
  const int x0 = fastFloor(sx);
  const int y0 = fastFloor(sy);
  const float tx = sx - static_cast<float>(x0);
  const float ty = sy - static_cast<float>(y0);
  const int xa = wrapIndex(x0, w, wrap);
  const int xb = wrapIndex(x0 + 1, w, wrap);
  const int ya = wrapIndex(y0, h, wrap);
  const int yb = wrapIndex(y0 + 1, h, wrap);
  const Rgbaf p00 = texel(t, xa, ya);
  const Rgbaf p10 = texel(t, xb, ya);
  const Rgbaf p01 = texel(t, xa, yb);
  const Rgbaf p11 = texel(t, xb, yb);
  const auto mix = [&](float a, float b, float c, float d) {
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
  };
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
          mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
}

inline std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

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
                                       const PixelClip& clip) {
  PixelClip c{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, frame_.width),
              std::min(clip.y1, frame_.height)};
  if (c.empty()) return;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    drawTriangle(vertices[static_cast<std::size_t>(indices[i])],
                 vertices[static_cast<std::size_t>(indices[i + 1])],
                 vertices[static_cast<std::size_t>(indices[i + 2])], texture, c);
  }
}

void SoftwareRasterizer::drawTriangle(const DrawVertex& va, const DrawVertex& vb,
                                      const DrawVertex& vc, const Texture* texture,
                                      const PixelClip& clip) {
  const auto edge = [](Vec2 p, Vec2 q, float x, float y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  const DrawVertex* v0 = &va;
  const DrawVertex* v1 = &vb;
  const DrawVertex* v2 = &vc;
  float area = edge(v0->position, v1->position, v2->position.x, v2->position.y);
  if (area == 0 || !std::isfinite(area)) return;
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  const Vec2 p0 = v0->position;
  const Vec2 p1 = v1->position;
  const Vec2 p2 = v2->position;
  const float minX = std::min({p0.x, p1.x, p2.x});
  const float maxX = std::max({p0.x, p1.x, p2.x});
  const float minY = std::min({p0.y, p1.y, p2.y});
  const float maxY = std::max({p0.y, p1.y, p2.y});
  const int x0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)) + 1);
  const int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  // Top-left rule (y down, clockwise on screen after the swap): a pixel centre exactly on
  // an edge belongs to the triangle only for top and left edges.
  const auto isTopLeft = [](Vec2 p, Vec2 q) {
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    return (dy == 0 && dx > 0) || dy < 0;
  };
  const bool tl0 = isTopLeft(p1, p2);
  const bool tl1 = isTopLeft(p2, p0);
  const bool tl2 = isTopLeft(p0, p1);
  const auto inside = [](float e, bool topLeft) { return e > 0 || (e == 0 && topLeft); };

  const float inv = 1.0f / area;
  const Color c0 = v0->color;
  const Color c1 = v1->color;
  const Color c2 = v2->color;
  const bool flat = c0 == c1 && c1 == c2;
  const int w = frame_.width;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    // Narrow the row to where every edge can hold (one pixel of slack each side); the
    // exact test below still decides each pixel.
    float lo = static_cast<float>(x0);
    float hi = static_cast<float>(x1);
    bool emptyRow = false;
    const auto narrow = [&](Vec2 p, Vec2 q) {
      const float a = -(q.y - p.y);  // e(x) = a * x + b along this row
      const float b = (q.x - p.x) * (py - p.y) + (q.y - p.y) * p.x;
      if (a > 0) {
        lo = std::max(lo, -b / a - 1.5f);
      } else if (a < 0) {
        hi = std::min(hi, -b / a + 1.5f);
      } else if (b < 0) {
        emptyRow = true;
      }
    };
    narrow(p1, p2);
    narrow(p2, p0);
    narrow(p0, p1);
    if (emptyRow || lo >= hi) continue;
    const int xs = std::max(x0, static_cast<int>(lo));
    const int xe = std::min(x1, static_cast<int>(hi) + 1);
    Rgba8* row = frame_.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
    for (int x = xs; x < xe; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float e0 = edge(p1, p2, px, py);
      const float e1 = edge(p2, p0, px, py);
      const float e2 = edge(p0, p1, px, py);
      if (!inside(e0, tl0) || !inside(e1, tl1) || !inside(e2, tl2)) continue;
      const float b0 = e0 * inv;
      const float b1 = e1 * inv;
      const float b2 = e2 * inv;
      Color col = flat
                      ? c0
                      : Color{b0 * c0.r + b1 * c1.r + b2 * c2.r, b0 * c0.g + b1 * c1.g + b2 * c2.g,
                              b0 * c0.b + b1 * c1.b + b2 * c2.b, b0 * c0.a + b1 * c1.a + b2 * c2.a};
      Rgbaf s{255, 255, 255, 255};
      if (texture) {
        const float u = b0 * v0->uv.x + b1 * v1->uv.x + b2 * v2->uv.x;
        const float v = b0 * v0->uv.y + b1 * v1->uv.y + b2 * v2->uv.y;
        s = sample(*texture, u, v);
      }
      const float sr = s.r * col.r;
      const float sg = s.g * col.g;
      const float sb = s.b * col.b;
      const float sa = s.a * col.a * (1.0f / 255.0f);
      if (sa <= 0) continue;
      Rgba8& d = row[x];
      if (sa >= 1) {
        d = {toByte(sr), toByte(sg), toByte(sb), 255};
        continue;
      }
      const float k = 1 - sa;
      d.r = toByte(sr * sa + static_cast<float>(d.r) * k);
      d.g = toByte(sg * sa + static_cast<float>(d.g) * k);
      d.b = toByte(sb * sa + static_cast<float>(d.b) * k);
      d.a = toByte(sa * 255.0f + static_cast<float>(d.a) * k);
    }
  }
}

}  // namespace engine
