/*
 * Tests the comparison of each recorded frame with the one before, which yields the rectangles
 * that need drawing again. Most tests record a frame, call update to make it the base, change the
 * boxes, record again and look at the regions of the second update. Boxes have their origin at the
 * bottom left, while regions count rows from the top, so expected positions are flipped. The last
 * test joins this with the software backend and compares pixels with a whole drawing.
 */
#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/render/software_backend.h"

namespace engine {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

/// A sprite drawn in screen pixels (origin bottom-left).
struct Box {
  float x = 0;
  float y = 0;
  float size = 8;
  Color color = Color::white();
  std::shared_ptr<Texture> texture = nullptr;
};

/// A fill of the whole screen, then the boxes in order.
void record(RecordedFrame& frame, const std::vector<Box>& boxes, Color background = {0, 0, 1, 1},
            int width = kWidth, int height = kHeight) {
  frame.begin(width, height);
  frame.fill({0, 0, width, height}, background);
  DrawList& list = frame.newList();
  for (const Box& b : boxes) {
    DrawQuad q;
    q.texture = b.texture;
    q.color = b.color;
    q.corners[0] = {b.x, b.y};
    q.corners[1] = {b.x + b.size, b.y};
    q.corners[2] = {b.x + b.size, b.y + b.size};
    q.corners[3] = {b.x, b.y + b.size};
    list.add({}, q);
  }
  // The last four numbers keep x and turn y over: at height 64 a box at y 30..38 lands on rows
  // 26..34.
  frame.draw(list, {0, 0, width, height}, {1, 0, -1, static_cast<float>(height)});
}

// Pixels shared by two regions count twice. The width is widened to 64 bits before multiplying, so
// the product cannot overflow an int.
std::int64_t areaOf(const std::vector<PixelClip>& regions) {
  std::int64_t a = 0;
  for (const PixelClip& r : regions) a += std::int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
  return a;
}

bool inside(const std::vector<PixelClip>& regions, int x, int y) {
  for (const PixelClip& r : regions) {
    // The upper edges are exclusive, so regions that touch share no pixel: x 50..58 holds 50 to
    // 57.
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  }
  return false;
}

TEST(FrameDamage, TheFirstFrameAndAFrameOfAnotherSizeAreWhole) {
  FrameDamage damage;
  RecordedFrame frame;
  record(frame, {{.x = 10, .y = 10}});
  EXPECT_TRUE(damage.wholeFrame());
  ASSERT_EQ(damage.update(frame).size(), 1u);
  EXPECT_TRUE(damage.wholeFrame());
  record(frame, {{.x = 10, .y = 10}}, {0, 0, 1, 1}, kWidth + 1, kHeight);
  // One column more makes the old picture useless, so all 97 * 64 = 6208 pixels are damaged though
  // the box did not move.
  EXPECT_EQ(areaOf(damage.update(frame)), std::int64_t{kWidth + 1} * kHeight);
  damage.forget();
  // The same frame again would change nothing, but after forget there is no base to compare with.
  // The && runs update first, so wholeFrame tells of this update.
  EXPECT_TRUE(damage.update(frame).size() == 1u && damage.wholeFrame());
}

TEST(FrameDamage, AnEqualFrameChangesNothing) {
  FrameDamage damage;
  RecordedFrame frame;
  auto texture = Texture::fromPixels(2, 2, std::vector<Rgba8>(4, Rgba8{9, 9, 9, 255}));
  const std::vector<Box> boxes{{.x = 10, .y = 10}, {.x = 40.5f, .y = 3, .texture = texture}};
  record(frame, boxes);
  // The first update is whole in any case; it is here to set the base for the second.
  damage.update(frame);
  record(frame, boxes);
  EXPECT_TRUE(damage.update(frame).empty());
  EXPECT_FALSE(damage.wholeFrame());
}

// Each change damages the pixels around the box it touches, and no pixel far from it.
TEST(FrameDamage, AChangeDamagesOnlyThePixelsItMayTouch) {
  auto texture = Texture::fromPixels(2, 2, std::vector<Rgba8>(4, Rgba8{9, 9, 9, 255}));
  struct Case {
    const char* what;
    std::function<void(std::vector<Box>&)> change;
  };
  // In the last case the boxes stay equal, down to the texture pointer, so the change can be seen
  // only in the texture's own pixels.
  const std::vector<Case> cases{
      {"a tint",
       [](auto& b) {
         b[1].color = Color{1, 0, 0, 1};
       }},
      {"a move", [](auto& b) { b[1].x += 3; }},
      {"a texture",
       [&](auto& b) { b[1].texture = Texture::fromPixels(1, 1, std::vector<Rgba8>(1)); }},
      {"a box added", [](auto& b) { b.insert(b.begin() + 1, Box{.x = 50, .y = 30}); }},
      {"a box taken away", [](auto& b) { b.erase(b.begin() + 1); }},
      {"the texture's pixels",
       [&](auto&) {
         texture->setPixel(0, 0, Color{0, 1, 0, 1});
       }},
  };
  for (const Case& c : cases) {
    std::vector<Box> boxes{
        {.x = 2, .y = 2}, {.x = 50, .y = 30, .texture = texture}, {.x = 80, .y = 50}};
    FrameDamage damage;
    RecordedFrame frame;
    record(frame, boxes);
    damage.update(frame);
    c.change(boxes);
    record(frame, boxes);
    const auto& regions = damage.update(frame);
    EXPECT_FALSE(damage.wholeFrame()) << c.what;
    EXPECT_FALSE(regions.empty()) << c.what;
    // The changed box covers x 50..58 (53..61 moved), rows 26..34 from the top.
    EXPECT_TRUE(inside(regions, 54, 30)) << c.what;
    EXPECT_FALSE(inside(regions, 4, 58)) << c.what;   // the first box
    EXPECT_FALSE(inside(regions, 84, 10)) << c.what;  // the last box
    // A box is 8 by 8, 64 pixels, and the move by 3 spans 11 by 8, 88 pixels. The bound of 400
    // leaves room for a margin around them but not for a large part of the screen.
    EXPECT_LT(areaOf(regions), 20 * 20) << c.what;
  }
}

TEST(FrameDamage, ManySmallChangesMergeIntoAFewRectanglesThatDoNotOverlap) {
  // Ten columns 9 apart and four rows 15 apart, the last box at 83, 47: all lie on the screen with
  // gaps between them, so the changes start out as 40 separate spots.
  std::vector<Box> boxes;
  for (int i = 0; i < 40; ++i)
    boxes.push_back({.x = 2.0f + (i % 10) * 9, .y = 2.0f + (i / 10) * 15, .size = 2});
  FrameDamage damage;
  RecordedFrame frame;
  record(frame, boxes);
  damage.update(frame);
  for (Box& b : boxes) b.color = Color{1, 1, 0, 1};
  record(frame, boxes);
  const auto& regions = damage.update(frame);
  ASSERT_LE(regions.size(), FrameDamage::kMaxRegions);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const PixelClip o = intersect(regions[i], regions[j]);
      EXPECT_TRUE(o.empty()) << i << " and " << j << " overlap";
    }
  }
  for (const Box& b : boxes) {
    // Merging must not lose a box: this takes a pixel in each, for the one at 2, 2 column 3 and
    // row 61, within rows 60..62.
    EXPECT_TRUE(inside(regions, static_cast<int>(b.x) + 1, kHeight - static_cast<int>(b.y) - 1));
  }
}

// The damaged rectangles drawn over the last frame give the very pixels a whole drawing of
// the new frame gives: over many random changes of moving, tinted, textured, turned boxes.
TEST(FrameDamage, DrawingTheDamageOverTheLastFrameGivesTheWholeFramesPixels) {
  // A constant seed makes a failing step come up again on the next run.
  std::mt19937 random(21);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Rgba8> texels(16);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    // Every third texel is half transparent, so a region drawn twice or over stale pixels would
    // show a different colour. The colours stay within a byte: i * 16 reaches 240 and 255 - i * 8
    // goes down to 135.
    texels[i] = {static_cast<std::uint8_t>(i * 16), 80, static_cast<std::uint8_t>(255 - i * 8),
                 static_cast<std::uint8_t>(i % 3 == 0 ? 128 : 255)};
  }
  auto texture = Texture::fromPixels(4, 4, texels);
  std::vector<Box> boxes;
  for (int i = 0; i < 12; ++i) {
    // Boxes may reach past the right and top edges, which also tries damage that has to be clipped
    // to the screen.
    boxes.push_back({.x = unit(random) * kWidth,
                     .y = unit(random) * kHeight,
                     .size = 3 + unit(random) * 20,
                     .color = {unit(random), 1, 1, unit(random)},
                     .texture = i % 2 ? texture : nullptr});
  }
  FrameDamage damage;
  // Lives through all the steps, since each partial drawing builds on the image left by the last;
  // a pixel missed once stays wrong and is caught.
  SoftwareBackend partial;
  RecordedFrame frame;
  int partialFrames = 0;
  for (int step = 0; step < 60; ++step) {
    Box& b = boxes[random() % boxes.size()];
    switch (random() % 4) {
      case 0:
        b.x += unit(random) * 6 - 3;
        break;
      case 1:
        b.color.a = unit(random);
        break;
      case 2:
        b.size = 3 + unit(random) * 20;
        break;
      default:
        // Swapping changes the drawing order, which matters where translucent boxes overlap. A box
        // may be swapped with itself, which leaves the frame as it was.
        std::swap(boxes[random() % boxes.size()], b);
    }
    record(frame, boxes);
    const std::vector<PixelClip> regions = damage.update(frame);
    partialFrames += damage.wholeFrame() ? 0 : 1;
    partial.drawRegions(frame, regions);
    // A new backend for each step, so the expected image carries nothing over from earlier frames.
    SoftwareBackend whole;
    const Image& expected = whole.draw(frame);
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
      // The count goes up only on a mismatch, and first is set while it was still 0, so it keeps
      // the index of the earliest wrong pixel; dividing by the width then gives its column and
      // row.
      if (!(partial.image().pixels[i] == expected.pixels[i]) && differing++ == 0) first = i;
    }
    ASSERT_EQ(differing, 0u) << "step " << step << ": the first at " << first % kWidth << ", "
                             << first / kWidth;
  }
  // Without this the test would also pass if every frame were damaged whole; more than half of the
  // 60 steps must be partial.
  EXPECT_GT(partialFrames, 30);
}

}  // namespace
}  // namespace engine
