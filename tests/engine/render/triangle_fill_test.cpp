/*
 * Checks the triangle filling of SoftwareRasterizer against a slow, exact fill written out here.
 * Each case from triangleCases() is drawn by both onto the same background, then compared pixel by
 * pixel with a tolerance of two steps a channel. Two further tests need no reference: they draw in
 * half-transparent white over black, where a pixel blended twice gets a different value from one
 * blended once. Positions are in target pixels with y running downwards, which decides the winding
 * and edge rules below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/software_rasterizer.h"

namespace engine {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 60;
const Color kBackground{0.1f, 0.5f, 0.3f, 1};
// kBackground in bytes, rounded: 0.5 * 255 = 127.5 gives 128. The two must change together, since
// a pixel counts as drawn when it differs from this value.
const Rgba8 kBackgroundPixel{26, 128, 77, 255};

// An 8 x 6 texture with opaque, half-transparent and transparent texels.
std::shared_ptr<Texture> patchworkTexture(FilterMode filter, WrapMode wrap) {
  std::vector<Rgba8> px;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Row 0 gives alphas 0, 255, 140, 255, 0, 255, 140, 255. Each row shifts the transparent
      // texels one column to the left, so a sample taken from the wrong row shows as well.
      const auto a = static_cast<std::uint8_t>((x + y) % 4 == 0 ? 0 : (x % 2 ? 255 : 140));
      px.push_back({static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(40 * y),
                    static_cast<std::uint8_t>(250 - 20 * x), a});
    }
  }
  auto t = Texture::fromPixels(8, 6, std::move(px), {.filter = filter, .wrap = wrap});
  t->premultipliedPixels();
  return t;
}

// The plain way to fill triangles, in double precision throughout: a pixel is covered when
// its centre is inside the triangle or on a top or left edge; texture coordinates and
// colours are barycentric; texels are premultiplied and filtered with exact weights; the
// result is blended and rounded once. A pixel covered by several triangles of the call is
// blended once, with the first one's values (the triangles of a quad or a mesh tile it).
void referenceFill(Image& frame, const std::vector<DrawVertex>& v, const std::vector<int>& indices,
                   const Texture* texture, const PixelClip& clip) {
  struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
  };
  const auto texel = [&](int x, int y) {
    const int w = texture->width();
    const int h = texture->height();
    if (texture->desc().wrap == WrapMode::Repeat) {
      // The remainder of a negative number is negative in C++, so the width is added before the
      // second remainder: at width 8, x = -1 becomes 7, the last column.
      x = ((x % w) + w) % w;
      y = ((y % h) + h) % h;
    } else {
      x = std::clamp(x, 0, w - 1);
      y = std::clamp(y, 0, h - 1);
    }
    const Rgba8 p = texture->premultipliedPixels()[static_cast<std::size_t>(y * w + x)];
    return Rgba{double(p.r), double(p.g), double(p.b), double(p.a)};
  };
  const auto sample = [&](double u, double vv) {
    const double fx = u * texture->width();
    const double fy = vv * texture->height();
    if (texture->desc().filter == FilterMode::Point) {
      // floor, not a plain cast, which would round towards zero: -0.2 must land in texel -1 and
      // not in texel 0.
      return texel(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    }
    // Texel centres lie at half positions, hence the 0.5. With 8 texels, u = 0.5 gives fx = 4, so
    // x0 = 3 and tx = 0.5: texels 3 and 4 count equally.
    const int x0 = static_cast<int>(std::floor(fx - 0.5));
    const int y0 = static_cast<int>(std::floor(fy - 0.5));
    const double tx = fx - 0.5 - x0;
    const double ty = fy - 0.5 - y0;
    const Rgba q[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
    const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    Rgba s;
    for (int k = 0; k < 4; ++k) {
      s.r += q[k].r * w[k];
      s.g += q[k].g * w[k];
      s.b += q[k].b * w[k];
      s.a += q[k].a * w[k];
    }
    return s;
  };
  // One flag per frame pixel, shared by the triangles of this call and forgotten after it, so a
  // later call blends over the pixel again.
  std::vector<bool> done(frame.pixels.size(), false);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const DrawVertex* c[3] = {&v[static_cast<std::size_t>(indices[t])],
                              &v[static_cast<std::size_t>(indices[t + 1])],
                              &v[static_cast<std::size_t>(indices[t + 2])]};
    // Twice the signed area of the triangle p, q, (x, y): zero on the line through p and q, and
    // positive when the three run clockwise on screen, as y points down.
    const auto edge = [](Vec2 p, Vec2 q, double x, double y) {
      return (double(q.x) - p.x) * (y - p.y) - (double(q.y) - p.y) * (x - p.x);
    };
    double area = edge(c[0]->position, c[1]->position, c[2]->position.x, c[2]->position.y);
    // Corners on one line enclose nothing, and the weights below divide by this area.
    if (area == 0) continue;
    if (area < 0) {
      // Swapping two corners makes each triangle clockwise, so one sign test and one edge rule
      // serve both windings. The quads of turnedQuad arrive counter-clockwise and pass through
      // here.
      std::swap(c[1], c[2]);
      area = -area;
    }
    for (int y = clip.y0; y < clip.y1; ++y) {
      for (int x = clip.x0; x < clip.x1; ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        double b[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
          // The weight of corner k comes from the edge opposite it: 1 at the corner, 0 on that
          // edge. The three weights add up to 1.
          const Vec2 p = c[(k + 1) % 3]->position;
          const Vec2 q = c[(k + 2) % 3]->position;
          b[k] = edge(p, q, px, py) / area;
          // Going clockwise, a top edge runs right and a left edge runs up. Neighbouring triangles
          // walk their shared edge in opposite directions, so a pixel centre exactly on it belongs
          // to one of them and not to both.
          const bool topLeft = (q.y == p.y && q.x > p.x) || q.y < p.y;
          inside = inside && (b[k] > 0 || (b[k] == 0 && topLeft));
        }
        const std::size_t i = static_cast<std::size_t>(y * frame.width + x);
        if (!inside || done[i]) continue;
        done[i] = true;
        // Without a texture the sample is opaque white, which leaves the vertex colour unchanged
        // in the products below.
        Rgba s{255, 255, 255, 255};
        if (texture) {
          double u = 0, vv = 0;
          for (int k = 0; k < 3; ++k) {
            u += b[k] * c[k]->uv.x;
            vv += b[k] * c[k]->uv.y;
          }
          s = sample(u, vv);
        }
        Rgba colour;
        for (int k = 0; k < 3; ++k) {
          const Color& cc = c[k]->color;
          // Each corner's colour is multiplied by its alpha before it is weighted, so a nearly
          // transparent corner adds little of its colour. Weighting first and multiplying
          // afterwards gives other values wherever the corners' alphas differ.
          colour.r += b[k] * cc.r * cc.a;
          colour.g += b[k] * cc.g * cc.a;
          colour.b += b[k] * cc.b * cc.a;
          colour.a += b[k] * cc.a;
        }
        const double sa = s.a * colour.a / 255;
        Rgba8& d = frame.pixels[i];
        // Source over destination, with src already multiplied by alpha. Half-transparent white
        // over a background byte of 26 gives 127.5 + 26 * 0.5 = 140.5, stored as 141.
        const auto out = [&](double src, std::uint8_t dst) {
          return static_cast<std::uint8_t>(
              std::lround(std::clamp(src + dst * (1 - sa), 0.0, 255.0)));
        };
        d = {out(s.r * colour.r, d.r), out(s.g * colour.g, d.g), out(s.b * colour.b, d.b), 255};
      }
    }
  }
}

struct TriangleCase {
  std::string name;
  std::vector<DrawVertex> vertices;  // target pixels, origin top-left
  std::vector<int> indices;
  bool textured = true;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  PixelClip clip{0, 0, kWidth, kHeight};
  // False when the frame must stay as it was filled. That includes a shape that covers pixels but
  // has no alpha to show, such as transparentTint.
  bool coversPixels = true;
};

// A sprite's quad as DrawList::add lays it out, turned by angle about (cx, cy).
std::vector<DrawVertex> turnedQuad(float cx, float cy, float halfW, float halfH, float angle,
                                   Color tint = Color::white(), Vec2 uv0 = {0, 0},
                                   Vec2 uv1 = {1, 1}) {
  // Starts at the bottom left, the larger y, and goes on to bottom right, top right and top left,
  // with v = uv0.y along the bottom. With y downwards, a positive angle turns the quad clockwise
  // on screen.
  const Vec2 corner[4] = {{-halfW, halfH}, {halfW, halfH}, {halfW, -halfH}, {-halfW, -halfH}};
  const Vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  std::vector<DrawVertex> out;
  for (int i = 0; i < 4; ++i) {
    const float x = corner[i].x * std::cos(angle) - corner[i].y * std::sin(angle);
    const float y = corner[i].x * std::sin(angle) + corner[i].y * std::cos(angle);
    out.push_back({{cx + x, cy + y}, uv[i], tint});
  }
  return out;
}

const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// A hexagon as a fan of six triangles around its centre, each corner in its own colour.
std::vector<DrawVertex> hexagonFan() {
  std::vector<DrawVertex> v{{{50.3f, 30.1f}, {0.5f, 0.5f}, Color{1, 1, 1, 1}}};
  for (int i = 0; i < 6; ++i) {
    // 1.0471976 is a sixth of a turn in radians; the 0.4 offset keeps the rim edges from lying
    // level or upright.
    const float a = 0.4f + static_cast<float>(i) * 1.0471976f;
    v.push_back({{50.3f + 27 * std::cos(a), 30.1f + 24 * std::sin(a)},
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                 Color{i % 2 ? 1.0f : 0.3f, 0.8f, i % 3 ? 0.2f : 1.0f, 0.7f}});
  }
  return v;
}

std::vector<TriangleCase> triangleCases() {
  std::vector<TriangleCase> cases;
  cases.push_back({.name = "turnedSprite",
                   .vertices = turnedQuad(47.3f, 29.6f, 21, 14, 0.52f, Color{1, 1, 1, 0.5f}),
                   .indices = kQuad});
  // Its diagonal runs through pixel centres: each is blended once.
  cases.push_back({.name = "diamond",
                   .vertices = {{{50.5f, 5.5f}, {0, 0}, Color{1, 1, 1, 0.5f}},
                                {{85.5f, 30.5f}, {1, 0}, Color{1, 1, 1, 0.5f}},
                                {{50.5f, 55.5f}, {1, 1}, Color{1, 1, 1, 0.5f}},
                                {{15.5f, 30.5f}, {0, 1}, Color{1, 1, 1, 0.5f}}},
                   .indices = kQuad});
  cases.push_back({.name = "turnedSpritePoint",
                   .vertices = turnedQuad(52, 31, 30.5f, 22.25f, -1.1f),
                   .indices = kQuad,
                   .filter = FilterMode::Point});
  // u covers 3.75 repeats and v 2.25, both starting below zero, so wrapping of negative
  // coordinates is tested together with the turn.
  cases.push_back({.name = "turnedAndTiled",
                   .vertices = turnedQuad(50, 30, 40, 26, 2.7f, Color{0.9f, 0.6f, 1, 0.8f},
                                          {-1.25f, -0.5f}, {2.5f, 1.75f}),
                   .indices = kQuad,
                   .wrap = WrapMode::Repeat});
  // A parallelogram: opposite sides match, so one linear mapping of the texture holds over both
  // triangles although no corner is square.
  cases.push_back({.name = "skewed",
                   .vertices = {{{10.2f, 50.7f}, {0, 0}},
                                {{60.9f, 44.1f}, {1, 0}},
                                {{88.4f, 8.3f}, {1, 1}},
                                {{37.7f, 14.9f}, {0, 1}}},
                   .indices = kQuad});
  // Wider than a span buffer, narrowing to a point.
  cases.push_back({.name = "wideSliver",
                   .vertices = {{{-3.5f, 20.2f}, {0, 0}},
                                {{97.25f, 23.9f}, {1, 0.3f}},
                                {{12.0f, 28.6f}, {0.2f, 1}}},
                   .indices = {0, 1, 2}});
  // Just 1.6 pixels wide and high, but it contains the pixel centre (20.5, 20.5), so something
  // must be drawn.
  cases.push_back(
      {.name = "tiny",
       .vertices = {{{20.3f, 20.2f}, {0, 0}}, {{21.9f, 20.6f}, {1, 0}}, {{20.6f, 21.8f}, {0, 1}}},
       .indices = {0, 1, 2}});
  // No corner lies on the target, yet the triangle covers its top-left corner, reaching about 17
  // pixels along the top and down the left side. Rejecting a triangle by its corners alone would
  // lose it.
  cases.push_back({.name = "offScreen",
                   .vertices = {{{-40, -30}, {0, 0}}, {{30, -12}, {1, 0}}, {{-8, 25}, {0, 1}}},
                   .indices = {0, 1, 2}});
  cases.push_back({.name = "whollyOffScreen",
                   .vertices = {{{-40, -30}, {0, 0}}, {{-2, -12}, {1, 0}}, {{-8, -1}, {0, 1}}},
                   .indices = {0, 1, 2},
                   .coversPixels = false});
  // The quad reaches beyond the clip on all sides. Both fills get the same clip, so a pixel
  // written outside it shows as a difference from the untouched background.
  cases.push_back({.name = "clipped",
                   .vertices = turnedQuad(50, 30, 45, 30, 0.2f),
                   .indices = kQuad,
                   .clip = {23, 11, 71, 40}});
  cases.push_back({.name = "vertexColours",
                   .vertices = {{{5, 55}, {}, Color{1, 0, 0, 1}},
                                {{95, 50}, {}, Color{0, 1, 0, 0.5f}},
                                {{40, 3}, {}, Color{0, 0, 1, 0.2f}}},
                   .indices = {0, 1, 2},
                   .textured = false});
  // Vertex 0 is the centre and vertices 1 to 6 the rim; the last triangle, 0, 6, 1, closes the
  // ring.
  cases.push_back({.name = "texturedMeshWithVertexColours",
                   .vertices = hexagonFan(),
                   .indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1}});
  // Not convex at corner 0: drawn as its two triangles.
  cases.push_back(
      {.name = "dart",
       .vertices = {{{50, 35}, {0, 0}}, {{90, 50}, {1, 0}}, {{50, 5}, {1, 1}}, {{10, 50}, {0, 1}}},
       .indices = kQuad});
  // Texture coordinates that do not follow one plane over the quad (a mesh's quad).
  cases.push_back({.name = "quadOfTwoPlanes",
                   .vertices = {{{10, 50}, {0, 0}},
                                {{90, 50}, {1, 0}},
                                {{80, 10}, {0.7f, 1}},
                                {{20, 10}, {0, 1}}},
                   .indices = kQuad});
  // The corners climb 20 for every 40 across, so the area is 40 * 40 - 20 * 80 = 0.
  cases.push_back({.name = "collinear",
                   .vertices = {{{10, 10}, {0, 0}}, {{50, 30}, {1, 0}}, {{90, 50}, {0, 1}}},
                   .indices = {0, 1, 2},
                   .coversPixels = false});
  // Corners 0 and 1 coincide, as do 2 and 3, which leaves both triangles without area.
  cases.push_back(
      {.name = "collapsedQuad",
       .vertices = {{{10, 10}, {0, 0}}, {{10, 10}, {1, 0}}, {{60, 40}, {1, 1}}, {{60, 40}, {0, 1}}},
       .indices = kQuad,
       .coversPixels = false});
  cases.push_back({.name = "transparentTint",
                   .vertices = turnedQuad(50, 30, 20, 20, 0.7f, Color{1, 1, 1, 0}),
                   .indices = kQuad,
                   .coversPixels = false});
  return cases;
}

// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// its raw bytes.
void PrintTo(const TriangleCase& c, std::ostream* os) {
  *os << c.name;
}

class TriangleFill : public testing::TestWithParam<TriangleCase> {};

// Coverage must agree to the pixel (a pixel missed or blended twice is off by far more than
// the tolerance); colours within two steps a channel: 8-bit filter weights, 16.16 texture
// steps and one rounding at each integer stage against exact arithmetic rounded once.
TEST_P(TriangleFill, MatchesAPlainDoublePrecisionFillWithinTwoSteps) {
  const TriangleCase& c = GetParam();
  const auto tex = c.textured ? patchworkTexture(c.filter, c.wrap) : nullptr;
  SoftwareRasterizer r;
  r.resize(kWidth, kHeight);
  r.fill({0, 0, kWidth, kHeight}, kBackground);
  // A copy taken after the fill and before the drawing, so both fills start from the same
  // background. Taken any later it would already hold the rasterizer's result.
  Image expected = r.frame();
  r.drawTriangles(c.vertices, c.indices, tex.get(), c.clip);
  referenceFill(expected, c.vertices, c.indices, tex.get(), c.clip);
  int changed = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba8 p = r.frame().at(x, y);
      const Rgba8 q = expected.at(x, y);
      changed += p == kBackgroundPixel ? 0 : 1;
      for (int k = 0; k < 4; ++k) {
        const int d = std::abs((&p.r)[k] - (&q.r)[k]);
        ASSERT_LE(d, 2) << c.name << " pixel " << x << "," << y << " channel " << k;
      }
    }
  }
  // Two frames that agree could both be empty, so the case also states whether anything should
  // have changed.
  if (c.coversPixels) {
    EXPECT_GT(changed, 0) << c.name;
  } else {
    EXPECT_EQ(changed, 0) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TriangleFill, testing::ValuesIn(triangleCases()),
                         [](const auto& info) { return info.param.name; });

TEST(TriangleFill, ATurnedHalfTransparentQuadBlendsEveryCoveredPixelOnce) {
  // Untextured and one colour: every covered pixel must come out the same, along the
  // diagonal between the quad's two triangles too.
  SoftwareRasterizer r;
  r.resize(kWidth, kHeight);
  r.fill({0, 0, kWidth, kHeight}, Color::black());
  const auto quad = turnedQuad(49.37f, 30.11f, 33.3f, 19.7f, 0.61f, Color{1, 1, 1, 0.5f});
  r.drawTriangles(quad, kQuad, nullptr, {0, 0, kWidth, kHeight});
  int covered = 0;
  for (const Rgba8& p : r.frame().pixels) {
    if (p == Rgba8{0, 0, 0, 255}) continue;
    ++covered;
    // Half of 255 is 127.5, stored as 128. A second blend would lift the pixel to about 192, so an
    // overlap along the diagonal fails here.
    ASSERT_EQ(p, (Rgba8{128, 128, 128, 255}));
  }
  // The quad measures 66.6 x 39.4, about 2600 pixels, so the limit leaves ample room and still
  // rules out a mostly empty frame.
  EXPECT_GT(covered, 1000);
}

TEST(TriangleFill, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  // A strip of triangles drawn one call each, whose shared slanted edges run exactly
  // through a pixel centre every fourth row.
  SoftwareRasterizer r;
  r.resize(kWidth, kHeight);
  r.fill({0, 0, kWidth, kHeight}, Color::black());
  std::vector<DrawVertex> strip;
  for (int i = 0; i < 8; ++i) {
    // The corners alternate between rows 4.5 and 52.5, 12 columns apart: an edge moves 12 across
    // in 48 down, one column every four rows, and starts on a pixel centre.
    const float x = 2.5f + static_cast<float>(i) * 12;
    strip.push_back({{x, i % 2 ? 52.5f : 4.5f}, {}, Color{1, 1, 1, 0.5f}});
  }
  // Each triangle reuses the last two corners of the one before, so the winding alternates. With a
  // separate call for each, nothing remembered within a call can prevent a double blend: the edge
  // rule alone must give a shared pixel to one side.
  for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
    const DrawVertex tri[3] = {strip[i], strip[i + 1], strip[i + 2]};
    const int order[3] = {0, 1, 2};
    r.drawTriangles(tri, order, nullptr, {0, 0, kWidth, kHeight});
  }
  int covered = 0;
  for (const Rgba8& p : r.frame().pixels) {
    if (p == Rgba8{0, 0, 0, 255}) continue;
    ++covered;
    ASSERT_EQ(p, (Rgba8{128, 128, 128, 255}));
  }
  // Six triangles, each 24 wide and 48 high, have an area of 3456 pixels together.
  EXPECT_GT(covered, 2000);
}

}  // namespace
}  // namespace engine
