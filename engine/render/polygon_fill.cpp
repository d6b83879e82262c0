#include "engine/render/polygon_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_spans.h"

namespace engine::raster {

namespace {

// The edge function of p -> q at (x, y): positive on the polygon's side. Every coverage
// decision is made by this float expression, so that spans found per row and pixels tested
// one by one agree to the pixel.
inline float edgeAt(Vec2 p, Vec2 q, float x, float y) {
  return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
}

struct Edge {
  Vec2 p;
  Vec2 q;
  bool topLeft = false;  // a centre exactly on it is covered
  double slope = 0;      // x per row, for the estimate of where the edge crosses a row

  bool covers(int x, float py) const {
    const float e = edgeAt(p, q, static_cast<float>(x) + 0.5f, py);
    return e > 0 || (e == 0 && topLeft);
  }

  // Narrows [lo, hi) to the pixels of row py on the edge's inner side. Along a row the float
  // edge function is monotonic in x (each rounded step is), so the covered pixels form one
  // run: its end is estimated where the edge crosses the row and settled by the exact test.
  void narrow(float py, int& lo, int& hi) const {
    const float dy = q.y - p.y;
    if (dy == 0) {
      if (!covers(lo, py)) hi = lo;
      return;
    }
    const double cross = p.x + slope * (static_cast<double>(py) - p.y);
    const double first = std::ceil(cross - 0.5);
    int x = static_cast<int>(std::clamp(first, static_cast<double>(lo), static_cast<double>(hi)));
    if (dy < 0) {  // covered from the crossing rightwards
      while (x > lo && covers(x - 1, py)) --x;
      while (x < hi && !covers(x, py)) ++x;
      lo = x;
    } else {  // covered up to the crossing
      while (x < hi && covers(x, py)) ++x;
      while (x > lo && !covers(x - 1, py)) --x;
      hi = x;
    }
  }
};

// With y down and a positive area, top edges run rightwards and left edges upwards.
bool isTopLeft(Vec2 p, Vec2 q) {
  const float dx = q.x - p.x;
  const float dy = q.y - p.y;
  return (dy == 0 && dx > 0) || dy < 0;
}

// An attribute affine over the polygon: value(x, y) = at0 + dx (x - x0) + dy (y - y0).
struct Plane {
  double at0 = 0;
  double dx = 0;
  double dy = 0;
};

struct PlaneBasis {
  double x0, y0;
  double e1x, e1y, e2x, e2y;  // corner 1 and 2 relative to corner 0
  double inverseArea;

  Plane plane(double a0, double a1, double a2) const {
    const double d1 = a1 - a0;
    const double d2 = a2 - a0;
    return {a0, (d1 * e2y - d2 * e1y) * inverseArea, (d2 * e1x - d1 * e2x) * inverseArea};
  }
  double at(const Plane& p, double x, double y) const {
    return p.at0 + p.dx * (x - x0) + p.dy * (y - y0);
  }
};

inline std::uint32_t polygonDiv255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Colours interpolated across a row, premultiplied bytes in 16.16, multiplied into samples.
struct Shade {
  Fixed channel[4];
  Fixed step[4];

  void apply(Rgba8* px, int n) {
    for (int i = 0; i < n; ++i) {
      std::uint8_t* c = &px[i].r;
      for (int k = 0; k < 4; ++k) {
        const Fixed v = std::clamp<Fixed>((channel[k] + kFixedOne / 2) >> kFixedShift, 0, 255);
        c[k] = static_cast<std::uint8_t>(polygonDiv255(c[k] * static_cast<std::uint32_t>(v)));
        channel[k] += step[k];
      }
    }
  }
};

}  // namespace

// The farthest outside the clip a row's stepping starts from.
constexpr int kFarRowStart = 1 << 16;

void fillConvex(Image& frame, const DrawVertex* const* corners, int count, const Texture* texture,
                const PixelClip& clip) {
  Edge edges[4];
  float minX = corners[0]->position.x;
  float maxX = minX;
  float minY = corners[0]->position.y;
  float maxY = minY;
  for (int i = 0; i < count; ++i) {
    const Vec2 p = corners[i]->position;
    const Vec2 q = corners[(i + 1) % count]->position;
    const double dy = static_cast<double>(q.y) - p.y;
    edges[i] = {p, q, isTopLeft(p, q), dy == 0 ? 0 : (static_cast<double>(q.x) - p.x) / dy};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The pixels whose centres can be inside, as the triangle-at-a-time fill bounded them.
  const int shapeX0 = static_cast<int>(std::max(std::floor(minX), -1e9f));
  const int shapeX1 = static_cast<int>(std::min(std::ceil(maxX), 1e9f)) + 1;
  const int x0 = std::max(clip.x0, shapeX0);
  const int x1 = std::min(clip.x1, shapeX1);
  const int y0 = std::max(clip.y0, static_cast<int>(std::max(std::floor(minY), -1e9f)));
  const int y1 = std::min(clip.y1, static_cast<int>(std::min(std::ceil(maxY), 1e9f)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  const DrawVertex& c0 = *corners[0];
  const DrawVertex& c1 = *corners[1];
  const DrawVertex& c2 = *corners[2];
  PlaneBasis basis{c0.position.x,
                   c0.position.y,
                   static_cast<double>(c1.position.x) - c0.position.x,
                   static_cast<double>(c1.position.y) - c0.position.y,
                   static_cast<double>(c2.position.x) - c0.position.x,
                   static_cast<double>(c2.position.y) - c0.position.y,
                   0};
  const double area = basis.e1x * basis.e2y - basis.e2x * basis.e1y;
  if (area == 0 || !std::isfinite(area)) return;
  basis.inverseArea = 1 / area;

  bool flat = true;
  for (int i = 1; i < count; ++i) flat = flat && corners[i]->color == c0.color;
  const Tint tint = flat ? makeTint(c0.color) : Tint{};
  if (tint.a == 0) return;
  Plane colour[4];
  if (!flat) {
    const auto premultiplied = [](const Color& c, int k) {
      const float a = std::clamp(c.a, 0.0f, 1.0f);
      const float v = k == 3 ? 1.0f : std::clamp((&c.r)[k], 0.0f, 1.0f);
      return static_cast<double>(v * a) * 255.0;
    };
    for (int k = 0; k < 4; ++k) {
      colour[k] = basis.plane(premultiplied(c0.color, k), premultiplied(c1.color, k),
                              premultiplied(c2.color, k));
    }
  }

  TexelSource texels;
  Plane u;
  Plane v;
  if (texture) {
    texels = texelSource(*texture);
    // Bilinear positions are taken half a texel back, so that texel centres are read whole.
    const double half = texels.bilinear ? 0.5 : 0.0;
    const auto tx = [&](const DrawVertex& c) { return c.uv.x * texels.width - half; };
    const auto ty = [&](const DrawVertex& c) { return c.uv.y * texels.height - half; };
    u = basis.plane(tx(c0), tx(c1), tx(c2));
    v = basis.plane(ty(c0), ty(c1), ty(c2));
  }
  const Fixed uStep = toFixed(u.dx);
  const Fixed vStep = toFixed(v.dx);

  Rgba8 buffer[kSpanChunk];
  if (!texture) std::fill(buffer, buffer + kSpanChunk, Rgba8{255, 255, 255, 255});
  const int w = frame.width;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    // Stepping starts at the row's first covered pixel whatever the clip, so that a pixel
    // reads the same sample however the frame is clipped or split into bands; a start
    // farther out than kFarRowStart begins at the clip instead.
    int start = std::max(shapeX0, x0 - kFarRowStart);
    int hi = std::min(shapeX1, x1 + kFarRowStart);
    for (int i = 0; i < count && start < hi; ++i) edges[i].narrow(py, start, hi);
    const int lo = std::max(start, x0);
    hi = std::min(hi, x1);
    if (lo >= hi) continue;
    const double cx = start + 0.5;
    const double cy = py;
    const int skipped = lo - start;
    Fixed fu = texture ? toFixed(basis.at(u, cx, cy)) + uStep * skipped : 0;
    Fixed fv = texture ? toFixed(basis.at(v, cx, cy)) + vStep * skipped : 0;
    Shade shade{};
    if (!flat) {
      for (int k = 0; k < 4; ++k) {
        shade.step[k] = toFixed(colour[k].dx);
        shade.channel[k] = toFixed(basis.at(colour[k], cx, cy)) + shade.step[k] * skipped;
      }
    }
    Rgba8* row = frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
    for (int x = lo; x < hi; x += kSpanChunk) {
      const int n = std::min(kSpanChunk, hi - x);
      if (texture) {
        sampleSpan(texels, fu, fv, uStep, vStep, n, buffer);
        fu += uStep * n;
        fv += vStep * n;
      } else if (!flat) {
        std::fill(buffer, buffer + n, Rgba8{255, 255, 255, 255});
      }
      if (!flat) shade.apply(buffer, n);
      blendSpan(row + x, buffer, n, tint);
    }
  }
}

}  // namespace engine::raster
