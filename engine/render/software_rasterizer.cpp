#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Four float lanes (r, g, b, a) for the triangle path.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));
// Four pixels of four channels: bytes as stored, and widened for integer blending.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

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

// A colour as the factor a premultiplied texel is scaled by: (r a, g a, b a, a).
inline Lanes premultipliedLanes(const Color& c) {
  return Lanes{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// u, v in texture space: (0, 0) the bottom-left corner, (1, 1) the top-right; px are the
// premultiplied texels. Sets transparent when every texel under the sample has alpha 0
// (the result is then zero).
inline Lanes sample(const Texture& t, const Rgba8* px, float u, float v, bool& transparent) {
  const int w = t.width();
  const int h = t.height();
  const WrapMode wrap = t.desc().wrap;
  const float fx = u * static_cast<float>(w);
  const float fy = v * static_cast<float>(h);
  const auto at = [&](int x, int y) { return px[y * w + x]; };
  if (t.desc().filter == FilterMode::Point) {
    const Rgba8 p = at(wrapIndex(fastFloor(fx), w, wrap), wrapIndex(fastFloor(fy), h, wrap));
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
  const Rgba8 q00 = at(xa, ya);
  const Rgba8 q10 = at(xb, ya);
  const Rgba8 q01 = at(xa, yb);
  const Rgba8 q11 = at(xb, yb);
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

// Rounds each lane to a byte.
inline Rgba8 toRgba8Lanes(Lanes v) {
  const Lanes zero = {0, 0, 0, 0};
  const Lanes top = {255, 255, 255, 255};
  v = v < zero ? zero : v;
  v = top < v ? top : v;
  const IntLanes i = __builtin_convertvector(v + 0.5f, IntLanes);
  return {static_cast<std::uint8_t>(i[0]), static_cast<std::uint8_t>(i[1]),
          static_cast<std::uint8_t>(i[2]), static_cast<std::uint8_t>(i[3])};
}

// ---------------------------------------------------------------------------------------
// Integer blending of premultiplied pixels over an opaque frame.

// x / 255 rounded, exact for every x up to 255 * 255 (in place: vectors this wide are not
// passed by value without AVX).
inline void divide255(Words16& x) {
  x += 128;
  x = (x + (x >> 8)) >> 8;
}
inline unsigned div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

/// The tint of a rectangle as byte factors of a premultiplied texel, four pixels wide.
struct Tint {
  bool identity = true;
  Words16 lanes{};
  unsigned r = 255, g = 255, b = 255, a = 255;
};

Tint makeTint(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  Tint t;
  t.a = byte(c.a);
  t.r = byte(c.r * c.a);
  t.g = byte(c.g * c.a);
  t.b = byte(c.b * c.a);
  t.identity = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
  for (int i = 0; i < 16; i += 4) {
    t.lanes[i] = static_cast<std::uint16_t>(t.r);
    t.lanes[i + 1] = static_cast<std::uint16_t>(t.g);
    t.lanes[i + 2] = static_cast<std::uint16_t>(t.b);
    t.lanes[i + 3] = static_cast<std::uint16_t>(t.a);
  }
  return t;
}

inline void blendPixel(Rgba8& d, Rgba8 s, const Tint& tint) {
  unsigned r = s.r, g = s.g, b = s.b, a = s.a;
  if (!tint.identity) {
    r = div255(r * tint.r);
    g = div255(g * tint.g);
    b = div255(b * tint.b);
    a = div255(a * tint.a);
  }
  if (a == 0) return;
  const unsigned k = 255 - a;
  d.r = static_cast<std::uint8_t>(r + div255(d.r * k));
  d.g = static_cast<std::uint8_t>(g + div255(d.g * k));
  d.b = static_cast<std::uint8_t>(b + div255(d.b * k));
  d.a = 255;
}

// Blends n premultiplied pixels over dst, four at a time; runs of four transparent source
// pixels are skipped and opaque ones copied.
void blendSpan(Rgba8* dst, const Rgba8* src, int n, const Tint& tint) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint32_t s[4];
    std::memcpy(s, src + i, sizeof s);
    // Alpha is the byte at offset 3, the top byte of a little-endian word.
    if (((s[0] | s[1] | s[2] | s[3]) >> 24) == 0) continue;
    if (tint.identity && ((s[0] & s[1] & s[2] & s[3]) >> 24) == 255) {
      std::memcpy(static_cast<void*>(dst + i), src + i, 16);
      continue;
    }
    Bytes16 sb;
    Bytes16 db;
    std::memcpy(&sb, src + i, 16);
    std::memcpy(&db, dst + i, 16);
    Words16 sw = __builtin_convertvector(sb, Words16);
    const Words16 dw = __builtin_convertvector(db, Words16);
    if (!tint.identity) {
      sw *= tint.lanes;
      divide255(sw);
    }
    // Each pixel's alpha word spread over its four channels.
#if defined(__clang__)
    const Words16 a =
        __builtin_shufflevector(sw, sw, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
#else
    const Words16 alphaOf = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
    const Words16 a = __builtin_shuffle(sw, alphaOf);
#endif
    Words16 kept = dw * (Words16{} + 255 - a);
    divide255(kept);
    const Words16 out = sw + kept;
    const Bytes16 ob = __builtin_convertvector(out, Bytes16);
    std::memcpy(static_cast<void*>(dst + i), &ob, 16);
  }
  for (; i < n; ++i) blendPixel(dst[i], src[i], tint);
}

// The two pixels mixed by w / 256 of q (w in 0..256), every channel rounded.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = ((p & 0xff00ffu) * iw + (q & 0xff00ffu) * w + 0x800080u) >> 8;
  const std::uint32_t ag = ((p >> 8) & 0xff00ffu) * iw + ((q >> 8) & 0xff00ffu) * w + 0x800080u;
  return (rb & 0xff00ffu) | (ag & 0xff00ff00u);
}

inline std::uint32_t word(Rgba8 p) {
  std::uint32_t w;
  std::memcpy(&w, &p, 4);
  return w;
}
inline Rgba8 pixelOf(std::uint32_t w) {
  Rgba8 p;
  std::memcpy(static_cast<void*>(&p), &w, 4);
  return p;
}

constexpr int kFixedShift = 16;
constexpr std::int64_t kFixedOne = std::int64_t{1} << kFixedShift;

std::int64_t toFixed(double v) {
  return static_cast<std::int64_t>(std::llround(v * static_cast<double>(kFixedOne)));
}

// The 0..256 weight of the next texel for a fixed-point sample position.
inline std::uint32_t weightOf(std::int64_t fixed) {
  return static_cast<std::uint32_t>(((fixed & (kFixedOne - 1)) + 128) >> 8);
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
  if (drawRectangle(vertices, indices, texture, c)) return;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    drawTriangle(vertices[static_cast<std::size_t>(indices[i])],
                 vertices[static_cast<std::size_t>(indices[i + 1])],
                 vertices[static_cast<std::size_t>(indices[i + 2])], texture, c);
  }
}

// A quad as DrawList::add makes it (bottom-left, bottom-right, top-right, top-left; two
// triangles 0-1-2 and 0-2-3) whose corners and texture coordinates line up with the pixel
// axes, in one colour. False when the quad is not such a rectangle.
bool SoftwareRasterizer::drawRectangle(std::span<const DrawVertex> v, std::span<const int> indices,
                                       const Texture* texture, const PixelClip& clip) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), kQuad)) {
    return false;
  }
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
  const int x0 = static_cast<int>(std::max<double>(clip.x0, firstCentre(left)));
  const int x1 = static_cast<int>(std::min<double>(clip.x1, firstCentre(right)));
  const int y0 = static_cast<int>(std::max<double>(clip.y0, firstCentre(top)));
  const int y1 = static_cast<int>(std::min<double>(clip.y1, firstCentre(bottom)));
  if (x0 >= x1 || y0 >= y1) return true;

  const Tint tint = makeTint(v[0].color);
  if (tint.a == 0) return true;
  const int w = frame_.width;
  constexpr int kChunk = 64;
  Rgba8 buffer[kChunk];
  if (!texture) {
    std::fill(buffer, buffer + kChunk, Rgba8{255, 255, 255, 255});
    for (int y = y0; y < y1; ++y) {
      Rgba8* row = frame_.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
      for (int x = x0; x < x1; x += kChunk)
        blendSpan(row + x, buffer, std::min(kChunk, x1 - x), tint);
    }
    return true;
  }

  const int tw = texture->width();
  const int th = texture->height();
  const WrapMode wrap = texture->desc().wrap;
  const bool bilinear = texture->desc().filter == FilterMode::Bilinear;
  const Rgba8* texels = texture->premultipliedPixels().data();
  // Texel coordinates along each axis, linear in the pixel centre; bilinear samples are
  // taken half a texel earlier, so that texel centres are read whole.
  const double duPerPixel = (static_cast<double>(v[1].uv.x) - v[0].uv.x) / (p1.x - p0.x);
  const double dvPerPixel = (static_cast<double>(v[3].uv.y) - v[0].uv.y) / (p3.y - p0.y);
  const double half = bilinear ? 0.5 : 0.0;
  const auto texelX = [&](double px) { return (v[0].uv.x + (px - p0.x) * duPerPixel) * tw - half; };
  const auto texelY = [&](double py) { return (v[0].uv.y + (py - p0.y) * dvPerPixel) * th - half; };
  const std::int64_t stepX = toFixed(duPerPixel * tw);
  const std::int64_t startX = toFixed(texelX(x0 + 0.5));
  const std::int64_t stepY = toFixed(dvPerPixel * th);
  std::int64_t fy = toFixed(texelY(y0 + 0.5));
  // At scale 1 with texel centres on pixel centres a row is the texture's own row.
  const bool exactColumns = stepX == kFixedOne && (!bilinear || weightOf(startX) == 0) &&
                            (startX >> kFixedShift) >= 0 &&
                            (startX >> kFixedShift) + (x1 - x0) <= tw;

  for (int y = y0; y < y1; ++y, fy += stepY) {
    Rgba8* row = frame_.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
    const int ty = static_cast<int>(fy >> kFixedShift);
    const std::uint32_t wy = bilinear ? weightOf(fy) : 0;
    const int ya = wrapIndex(ty, th, wrap);
    const Rgba8* rowA = texels + static_cast<std::ptrdiff_t>(ya) * tw;
    const Rgba8* rowB = rowA;
    if (wy != 0) rowB = texels + static_cast<std::ptrdiff_t>(wrapIndex(ty + 1, th, wrap)) * tw;
    if (exactColumns && wy == 0) {
      blendSpan(row + x0, rowA + (startX >> kFixedShift), x1 - x0, tint);
      continue;
    }
    std::int64_t fx = startX;
    for (int x = x0; x < x1; x += kChunk) {
      const int n = std::min(kChunk, x1 - x);
      for (int i = 0; i < n; ++i, fx += stepX) {
        const int tx = static_cast<int>(fx >> kFixedShift);
        const int xa = wrapIndex(tx, tw, wrap);
        if (!bilinear) {
          buffer[i] = rowA[xa];
          continue;
        }
        const std::uint32_t wx = weightOf(fx);
        const int xb = wx != 0 ? wrapIndex(tx + 1, tw, wrap) : xa;
        std::uint32_t s = mix(word(rowA[xa]), word(rowA[xb]), wx);
        if (wy != 0) s = mix(s, mix(word(rowB[xa]), word(rowB[xb]), wx), wy);
        buffer[i] = pixelOf(s);
      }
      blendSpan(row + x, buffer, n, tint);
    }
  }
  return true;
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
  const Lanes l0 = premultipliedLanes(c0);
  const Lanes l1 = premultipliedLanes(c1);
  const Lanes l2 = premultipliedLanes(c2);
  const Rgba8* texels = texture ? texture->premultipliedPixels().data() : nullptr;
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
        s = sample(*texture, texels, u, v, transparent);
        if (transparent) continue;
      }
      const Lanes col = flat ? l0 : l0 * b0 + l1 * b1 + l2 * b2;
      const Lanes src = s * col;  // premultiplied r, g, b and alpha, 0..255
      const float sa = src[3] * (1.0f / 255.0f);
      if (sa <= 0) continue;
      Rgba8& d = row[x];
      if (sa >= 1) {
        d = toRgba8Lanes(src);
        d.a = 255;
        continue;
      }
      Lanes blended = src + toLanes(d) * (1 - sa);
      blended[3] = 255.0f;
      d = toRgba8Lanes(blended);
    }
  }
}

}  // namespace engine
