#include "engine/render/scaled_copies.h"

#include <gtest/gtest.h>

#include "engine/render/software_backend.h"

namespace engine {
namespace {

using raster::kFixedOne;

std::shared_ptr<Texture> checker(FilterMode filter) {
  std::vector<Rgba8> texels(8 * 6);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    texels[i] = {static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(255 - i * 3),
                 static_cast<std::uint8_t>(i % 2 ? 200 : 40),
                 static_cast<std::uint8_t>(i % 5 == 0 ? 90 : 255)};
  }
  return Texture::fromPixels(8, 6, texels, {.filter = filter});
}

TEST(ScaledCopies, AHairOfMovementKeepsTheCopyAndAVisibleMoveSamplesItAgain) {
  auto texture = checker(FilterMode::Bilinear);
  texture->premultipliedPixels();
  ScaledCopies copies;
  const ScaledRectangle shape{1000, kFixedOne / 3, 2000, kFixedOne / 3, 24, 18};
  copies.beginFrame();
  ScaledCopy* first = copies.copyFor(*texture, shape);
  ASSERT_NE(first, nullptr);
  first->rowReady[0] = 1;
  copies.beginFrame();
  ScaledRectangle hair = shape;
  hair.startX += 3;
  EXPECT_EQ(copies.copyFor(*texture, hair), first);
  EXPECT_EQ(first->rowReady[0], 1);  // still sampled
  copies.beginFrame();
  ScaledRectangle moved = shape;
  moved.startX += kFixedOne / 2;
  EXPECT_EQ(copies.copyFor(*texture, moved), first);  // the same memory...
  EXPECT_EQ(first->rowReady[0], 0);                   // ...sampled again
  // Another scale, or the texture changed: another copy.
  copies.beginFrame();
  ScaledRectangle bigger = shape;
  bigger.stepX = kFixedOne / 4;
  bigger.width = 32;
  EXPECT_NE(copies.copyFor(*texture, bigger), first);
  texture->setPixel(0, 0, Color{1, 0, 0, 1});
  EXPECT_NE(copies.copyFor(*texture, shape), first);
}

TEST(ScaledCopies, CopiesNotDrawnForTwoFramesAreLetGo) {
  auto texture = checker(FilterMode::Point);
  ScaledCopies copies;
  copies.beginFrame();
  ASSERT_NE(copies.copyFor(*texture, {0, kFixedOne / 2, 0, kFixedOne / 2, 16, 12}), nullptr);
  EXPECT_EQ(copies.pixelsHeld(), 16u * 12u);
  copies.beginFrame();
  copies.beginFrame();
  EXPECT_EQ(copies.pixelsHeld(), 16u * 12u);
  copies.beginFrame();
  EXPECT_EQ(copies.pixelsHeld(), 0u);
  EXPECT_EQ(copies.copyFor(*texture, {0, 1, 0, 1, 4096, 2048}), nullptr);  // too large
}

// Sprites drawn scaled from copies kept across frames show the pixels the rasterizer draws
// sampling every pixel afresh: scaled up and down, filtered or not, clipped, moved by a
// hair (float noise) and by visible steps, tinted and fading.
TEST(ScaledCopies, DrawingFromCopiesGivesThePixelsOfSamplingEveryPixel) {
  constexpr int kW = 80;
  constexpr int kH = 60;
  struct Sprite {
    std::shared_ptr<Texture> texture;
    float x, y, w, h;
  };
  const std::vector<Sprite> sprites{{checker(FilterMode::Bilinear), 3.3f, 4.1f, 37.0f, 29.5f},
                                    {checker(FilterMode::Bilinear), 50.0f, 30.0f, 5.5f, 4.0f},
                                    {checker(FilterMode::Point), 20.25f, 35.7f, 24.0f, 30.0f},
                                    {checker(FilterMode::Bilinear), -10.6f, 40.0f, 44.0f, 33.0f}};
  SoftwareBackend backend;
  RecordedFrame recorded;
  for (int frame = 0; frame < 12; ++frame) {
    // Every third frame a visible move; between them a hair's.
    const float drift = static_cast<float>(frame / 3) * 0.37f + static_cast<float>(frame) * 2e-4f;
    recorded.begin(kW, kH);
    DrawList& list = recorded.newList();
    SoftwareRasterizer direct;
    direct.resize(kW, kH);
    direct.fill({0, 0, kW, kH}, Color::black());
    const PixelClip clip{0, 2, kW - 3, kH};
    for (const Sprite& s : sprites) {
      DrawQuad q;
      q.texture = s.texture;
      q.color = Color{1, 0.8f, 1, 1.0f - 0.05f * static_cast<float>(frame)};
      const float x = s.x + drift;
      q.corners[0] = {x, s.y};
      q.corners[1] = {x + s.w, s.y};
      q.corners[2] = {x + s.w, s.y + s.h};
      q.corners[3] = {x, s.y + s.h};
      list.add({}, q);
      DrawVertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {q.corners[i], q.uv[i], q.color};
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      direct.drawTriangles(v, kQuad, s.texture.get(), clip);
    }
    recorded.draw(list, clip, {1, 0, 1, 0});
    ASSERT_EQ(backend.draw(recorded).pixels, direct.frame().pixels) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two sprites alike to the sample (a whole number of pixels apart) may fall in different
// drawing bands: each has its own copy, so no two threads write one.
TEST(ScaledCopies, TwoDrawsOfAFrameNeverShareACopy) {
  auto texture = checker(FilterMode::Bilinear);
  ScaledCopies copies;
  const ScaledRectangle shape{1000, kFixedOne / 3, 2000, kFixedOne / 3, 24, 18};
  copies.beginFrame();
  ScaledCopy* a = copies.copyFor(*texture, shape);
  ScaledCopy* b = copies.copyFor(*texture, shape);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  copies.beginFrame();
  ScaledCopy* again = copies.copyFor(*texture, shape);
  EXPECT_TRUE(again == a || again == b);
}

}  // namespace
}  // namespace engine
