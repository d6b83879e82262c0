/*
 * Draws small shapes with SoftwareRasterizer and checks the bytes that come out. The parameterised
 * cases draw one quad through the rectangle path and through the general triangle path and compare
 * the two frames; the separate tests compare with exact pixels or with the same shape drawn in
 * pieces. A rasterizer is first resized, then filled, then drawn into, so the background under
 * each blend is known. Frame rows run downwards and texture rows upwards, so the bottom corners of
 * the textured quads have the larger y and the smaller v.
 */
#include "engine/render/software_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// A 5 x 4 texture with opaque, half-transparent and transparent texels.
std::shared_ptr<Texture> patchwork(FilterMode filter, WrapMode wrap) {
  std::vector<Rgba8> px;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      // In row 0 the alphas are 0, 255, 128, 0, 128: zero where x + y divides by 3, otherwise
      // opaque in odd columns and half in even ones, so neighbouring texels differ and filtering
      // has edges to blend.
      const auto a = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : (x % 2 ? 255 : 128));
      px.push_back({static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(60 * y), 200, a});
    }
  }
  auto t = Texture::fromPixels(5, 4, std::move(px), {.filter = filter, .wrap = wrap});
  t->premultipliedPixels();
  return t;
}

// y0 is the bottom edge and so the larger number: scale1 spans rows 16 to 20. An x0 greater than
// x1, as in flipped, mirrors the picture left to right.
struct RectangleCase {
  std::string name;
  float x0, y0, x1, y1;  // target pixels of the left/right and bottom/top corners
  Vec2 uv0, uv1;         // texture coordinates at (x0, y0) and (x1, y1)
  Color tint = Color::white();
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
};

class RectanglePath : public testing::TestWithParam<RectangleCase> {};

// A quad drawn as two triangles in another index order takes the general path: both must
// cover the same pixels, within two steps in each channel (8-bit filter weights and a
// rounding at each stage of the integer path).
TEST_P(RectanglePath, CoversTheSamePixelsAsTheTrianglePathWithinTwoSteps) {
  const RectangleCase& c = GetParam();
  const auto tex = patchwork(c.filter, c.wrap);
  const DrawVertex quad[4] = {{{c.x0, c.y0}, {c.uv0.x, c.uv0.y}, c.tint},
                              {{c.x1, c.y0}, {c.uv1.x, c.uv0.y}, c.tint},
                              {{c.x1, c.y1}, {c.uv1.x, c.uv1.y}, c.tint},
                              {{c.x0, c.y1}, {c.uv0.x, c.uv1.y}, c.tint}};
  // Both orders name the same two triangles, cut along the diagonal from corner 0 to corner 2 and
  // wound alike; just the starting corner of the second differs, so a difference between the
  // frames comes from the path taken.
  const int rectangle[6] = {0, 1, 2, 0, 2, 3};
  const int triangles[6] = {0, 1, 2, 2, 3, 0};
  SoftwareRasterizer a;
  SoftwareRasterizer b;
  const PixelClip all{0, 0, 40, 30};
  for (SoftwareRasterizer* r : {&a, &b}) {
    r->resize(40, 30);
    r->fill(all, Color{0.1f, 0.5f, 0.3f, 1});
  }
  a.drawTriangles(quad, rectangle, tex.get(), all);
  b.drawTriangles(quad, triangles, tex.get(), all);
  int changed = 0;
  for (std::size_t i = 0; i < a.frame().pixels.size(); ++i) {
    const Rgba8 p = a.frame().pixels[i];
    const Rgba8 q = b.frame().pixels[i];
    // The literal is the fill colour in bytes (0.1 * 255 = 25.5, rounded to 26) and must change
    // with it. Counting the pixels that differ from it keeps a case from passing because neither
    // path drew.
    changed += p == Rgba8{26, 128, 77, 255} ? 0 : 1;
    for (int k = 0; k < 4; ++k) {
      const int d = std::abs((&p.r)[k] - (&q.r)[k]);
      ASSERT_LE(d, 2) << c.name << " pixel " << i % 40 << "," << i / 40 << " channel " << k;
    }
  }
  EXPECT_GT(changed, 0) << c.name;
}

// scale1 puts the 5 x 4 texture on 5 x 4 pixels. tiled runs u from -1 to 2, three repeats across,
// and v from -0.5 to 1.5, two repeats up. clampedOutside reads half a texture beyond each edge,
// and offScreen hangs over the left, top and bottom of the 40 x 30 target. The last argument turns
// the name into the test's name, so names must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectanglePath,
    testing::Values(
        RectangleCase{"scale1", 3, 20, 8, 16, {0, 0}, {1, 1}},
        RectangleCase{
            "scale1Point", 3, 20, 8, 16, {0, 0}, {1, 1}, Color::white(), FilterMode::Point},
        RectangleCase{"stretched", 2.3f, 27.6f, 31.7f, 3.2f, {0, 0}, {1, 1}},
        RectangleCase{"flipped", 30, 25, 4, 5, {0, 0}, {1, 1}},
        RectangleCase{"tinted", 1, 29, 38, 1, {0, 0}, {1, 1}, Color{1, 0.5f, 0.25f, 0.6f}},
        RectangleCase{"tiled",
                      0,
                      30,
                      40,
                      0,
                      {-1, -0.5f},
                      {2, 1.5f},
                      Color::white(),
                      FilterMode::Bilinear,
                      WrapMode::Repeat},
        RectangleCase{"clampedOutside", 5, 25, 35, 5, {-0.5f, -0.5f}, {1.5f, 1.5f}},
        RectangleCase{"offScreen",
                      -10.2f,
                      35.3f,
                      20,
                      -6.1f,
                      {0, 0},
                      {1, 1},
                      Color::white(),
                      FilterMode::Point}),
    [](const auto& info) { return info.param.name; });

TEST(RectanglePath, AnUntexturedRectangleBlendsItsColour) {
  SoftwareRasterizer r;
  r.resize(4, 4);
  r.fill({0, 0, 4, 4}, Color{0, 0, 1, 1});
  // The quad covers the pixels from 1 up to but not including 3 on both axes. Half of red rounds
  // to 128 and blue keeps the remaining 127, while the corner pixels (0, 0) and (3, 3) stay pure
  // blue.
  const DrawVertex quad[4] = {{{1, 3}, {}, Color{1, 0, 0, 0.5f}},
                              {{3, 3}, {}, Color{1, 0, 0, 0.5f}},
                              {{3, 1}, {}, Color{1, 0, 0, 0.5f}},
                              {{1, 1}, {}, Color{1, 0, 0, 0.5f}}};
  const int rectangle[6] = {0, 1, 2, 0, 2, 3};
  r.drawTriangles(quad, rectangle, nullptr, {0, 0, 4, 4});
  EXPECT_EQ(r.frame().at(0, 0), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(r.frame().at(1, 1), (Rgba8{128, 0, 127, 255}));
  EXPECT_EQ(r.frame().at(2, 2), (Rgba8{128, 0, 127, 255}));
  EXPECT_EQ(r.frame().at(3, 3), (Rgba8{0, 0, 255, 255}));
}

TEST(RectanglePath, AtScaleOneEveryTexelIsCopiedExactly) {
  // Opaque texels over any background come out as they are stored.
  std::vector<Rgba8> px;
  // Red and green change with each of the 64 texels without wrapping (red ends at 189, green at
  // 192), so a copy shifted by even one texel fails.
  for (int i = 0; i < 16 * 4; ++i) {
    px.push_back({static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i), 7, 255});
  }
  auto tex = Texture::fromPixels(16, 4, px);
  tex->premultipliedPixels();
  SoftwareRasterizer r;
  r.resize(20, 8);
  r.fill({0, 0, 20, 8}, Color::black());
  // 16 x 4 target pixels for 16 x 4 texels, with corners on whole pixels: each pixel centre falls
  // on a texel centre, where filtering has nothing to mix in.
  const DrawVertex quad[4] = {
      {{2, 6}, {0, 0}}, {{18, 6}, {1, 0}}, {{18, 2}, {1, 1}}, {{2, 2}, {0, 1}}};
  const int rectangle[6] = {0, 1, 2, 0, 2, 3};
  r.drawTriangles(quad, rectangle, tex.get(), {0, 0, 20, 8});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Texture row 0 is the bottom one, frame row 0 the top one.
      ASSERT_EQ(r.frame().at(2 + x, 5 - y), px[static_cast<std::size_t>(y * 16 + x)]) << x << y;
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Every pixel reads the same sample however the frame is clipped: drawn whole, in bands of
// rows (as the drawing threads split it, one band per core) or in columns, a scaled
// rectangle, a turned quad, a shaded triangle mesh give the same bytes.
TEST(SoftwareRasterizer, APixelIsTheSameHoweverTheFrameIsClipped) {
  constexpr int kW = 61;
  constexpr int kH = 47;
  const auto tex = patchwork(FilterMode::Bilinear, WrapMode::Clamp);
  const Color tint{0.9f, 1, 0.7f, 0.8f};
  struct Shape {
    const char* name;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
  };
  // Corners at fractional positions make the first sample of a row fall differently for each clip,
  // which would reveal stepping that starts from the clip edge. The mesh starts its second
  // triangle at corner 2 and has a different colour at each corner.
  const std::vector<Shape> shapes{
      {"a scaled rectangle",
       {{{2.3f, 44.6f}, {0, 0}, tint},
        {{57.9f, 44.6f}, {1, 0}, tint},
        {{57.9f, 1.2f}, {1, 1}, tint},
        {{2.3f, 1.2f}, {0, 1}, tint}},
       {0, 1, 2, 0, 2, 3}},
      {"a turned quad",
       {{{30.1f, 45.3f}, {0, 0}, tint},
        {{59.2f, 22.7f}, {1, 0}, tint},
        {{31.4f, 0.9f}, {1, 1}, tint},
        {{1.7f, 23.8f}, {0, 1}, tint}},
       {0, 1, 2, 0, 2, 3}},
      {"a shaded mesh",
       {{{1.5f, 40.2f}, {0.1f, 0.2f}, Color{1, 0, 0, 1}},
        {{58.5f, 44.1f}, {0.9f, 0.1f}, Color{0, 1, 0, 0.6f}},
        {{40.3f, 2.2f}, {0.7f, 0.9f}, Color{0, 0, 1, 0.9f}},
        {{8.8f, 5.5f}, {0.2f, 0.8f}, Color{1, 1, 1, 1}}},
       {0, 1, 2, 2, 3, 0}},
  };
  // Draws the shape once per clip into a fresh frame. The clips must not overlap, because the
  // shapes are partly transparent and a pixel drawn twice would be blended twice.
  const auto draw = [&](const Shape& s, const std::vector<PixelClip>& clips) {
    SoftwareRasterizer r;
    r.resize(kW, kH);
    r.fill({0, 0, kW, kH}, Color{0.2f, 0.3f, 0.4f, 1});
    for (const PixelClip& c : clips) r.drawTriangles(s.vertices, s.indices, tex.get(), c);
    return r.frame().pixels;
  };
  for (const Shape& s : shapes) {
    const auto whole = draw(s, {{0, 0, kW, kH}});
    for (int parts : {2, 3, 7}) {
      std::vector<PixelClip> rows;
      std::vector<PixelClip> columns;
      for (int i = 0; i < parts; ++i) {
        // Integer division makes each band end where the next begins, with none lost to rounding:
        // 47 rows in 3 parts are cut at 0, 15, 31 and 47.
        rows.push_back({0, kH * i / parts, kW, kH * (i + 1) / parts});
        columns.push_back({kW * i / parts, 0, kW * (i + 1) / parts, kH});
      }
      EXPECT_EQ(draw(s, rows), whole) << s.name << " in " << parts << " bands of rows";
      EXPECT_EQ(draw(s, columns), whole) << s.name << " in " << parts << " columns";
    }
  }
}

}  // namespace
}  // namespace engine
