// The software rasterizer as it stood before its rectangle fast path and integer blending,
// kept here alone so that the rasterizer benchmark can report the ratio to it in one run.
// Not used by the engine.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/texture.h"

namespace kestro_bench::legacy {

using namespace engine;

// Four float lanes (r, g, b, a): every channel goes through the same operations in the
// same order as a scalar pass would, so results are identical, four at a time.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));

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

inline Lanes toLanes(Rgba8 p) {
  return Lanes{static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b),
               static_cast<float>(p.a)};
}

inline Lanes toLanes(const Color& c) {
  return Lanes{c.r, c.g, c.b, c.a};
}

inline Rgba8 texelAt(const Texture& t, int x, int y) {
  return t.pixels()[static_cast<std::size_t>(y * t.width() + x)];
}

// u, v in texture space: (0, 0) the bottom-left corner, (1, 1) the top-right. Sets
// transparent when every texel under the sample has alpha 0, the colour is then unused.
inline Lanes sample(const Texture& t, float u, float v, bool& transparent) {
  const int w = t.width();
  const int h = t.height();
  const WrapMode wrap = t.desc().wrap;
  const float fx = u * static_cast<float>(w);
  const float fy = v * static_cast<float>(h);
  if (t.desc().filter == FilterMode::Point) {
    const Rgba8 p =
        texelAt(t, wrapIndex(fastFloor(fx), w, wrap), wrapIndex(fastFloor(fy), h, wrap));
    transparent = p.a == 0;
    return toLanes(p);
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
  const Rgba8 q00 = texelAt(t, xa, ya);
  const Rgba8 q10 = texelAt(t, xb, ya);
  const Rgba8 q01 = texelAt(t, xa, yb);
  const Rgba8 q11 = texelAt(t, xb, yb);
  // The blend of four zero alphas is zero: such a pixel is skipped before any mixing.
  transparent = (q00.a | q10.a | q01.a | q11.a) == 0;
  if (transparent) return Lanes{};
  const Lanes p00 = toLanes(q00);
  const Lanes p10 = toLanes(q10);
  const Lanes p01 = toLanes(q01);
  const Lanes p11 = toLanes(q11);
  const Lanes top = p00 + (p10 - p00) * tx;
  const Lanes bottom = p01 + (p11 - p01) * tx;
  return top + (bottom - top) * ty;
}

inline std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// toByte on each lane.
inline Rgba8 toRgba8Lanes(Lanes v) {
  const Lanes zero = {0, 0, 0, 0};
  const Lanes top = {255, 255, 255, 255};
  v = v < zero ? zero : v;
  v = top < v ? top : v;
  const IntLanes i = __builtin_convertvector(v + 0.5f, IntLanes);
  return {static_cast<std::uint8_t>(i[0]), static_cast<std::uint8_t>(i[1]),
          static_cast<std::uint8_t>(i[2]), static_cast<std::uint8_t>(i[3])};
}

class SoftwareRasterizer {
 public:
  void resize(int width, int height) {
    frame_.width = std::max(1, width);
    frame_.height = std::max(1, height);
    frame_.pixels.resize(static_cast<std::size_t>(frame_.width) *
                         static_cast<std::size_t>(frame_.height));
  }
  Image& frame() { return frame_; }
  void fill(const PixelClip& clip, Color color) {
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

  void drawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                     const Texture* texture, const PixelClip& clip) {
    PixelClip c{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, frame_.width),
                std::min(clip.y1, frame_.height)};
    if (c.empty()) return;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      drawTriangle(vertices[static_cast<std::size_t>(indices[i])],
                   vertices[static_cast<std::size_t>(indices[i + 1])],
                   vertices[static_cast<std::size_t>(indices[i + 2])], texture, c);
    }
  }

  void drawTriangle(const DrawVertex& va, const DrawVertex& vb, const DrawVertex& vc,
                    const Texture* texture, const PixelClip& clip) {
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
    const Lanes l0 = toLanes(c0);
    const Lanes l1 = toLanes(c1);
    const Lanes l2 = toLanes(c2);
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
        Lanes s = {255, 255, 255, 255};
        if (texture) {
          const float u = b0 * v0->uv.x + b1 * v1->uv.x + b2 * v2->uv.x;
          const float v = b0 * v0->uv.y + b1 * v1->uv.y + b2 * v2->uv.y;
          bool transparent = false;
          s = sample(*texture, u, v, transparent);
          if (transparent) continue;
        }
        const Lanes col = flat ? l0 : l0 * b0 + l1 * b1 + l2 * b2;
        const Lanes src = s * col;  // r, g, b, and alpha before scaling
        const float sa = src[3] * (1.0f / 255.0f);
        if (sa <= 0) continue;
        Rgba8& d = row[x];
        if (sa >= 1) {
          d = toRgba8Lanes(src);
          d.a = 255;
          continue;
        }
        const float k = 1 - sa;
        Lanes premultiplied = src;
        premultiplied[3] = 255.0f;
        d = toRgba8Lanes(premultiplied * sa + toLanes(d) * k);
      }
    }
  }

 private:
  Image frame_;
};

}  // namespace kestro_bench::legacy
