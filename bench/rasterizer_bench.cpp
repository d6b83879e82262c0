// The software rasterizer alone on one thread: 100, 1,000 and 10,000 sprites of 64 px at
// 720p, 1080p and 1440p, at scale 1, scaled by 1.5 (filtered, axis-aligned) and rotated,
// beside the rasterizer as it was before its span paths (bench/legacy_rasterizer.h).
// Prints ms per frame and the ratio.
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/legacy_rasterizer.h"
#include "engine/render/software_rasterizer.h"

namespace {

using namespace engine;

// A 64 px sprite as the game's art is: an opaque disc with a soft rim in transparent corners.
std::shared_ptr<Texture> spriteTexture() {
  constexpr int kSize = 64;
  std::vector<Rgba8> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Maps pixel centres to -1..1 across the sprite: column 0 gives -0.984 and column 63 gives
      // 0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      // Alpha is full up to radius 0.9, falls linearly to 0 at radius 1 and is clamped beyond. At
      // 0.95 it is about one half; the corner pixel, at about 1.39, is fully transparent. The rim
      // is some 3 pixels wide.
      const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.1f, 0.0f, 1.0f);
      // The gradients stay within a byte: red runs from 60 to 249, green from 200 down to 74.
      px[static_cast<std::size_t>(y * kSize + x)] = {
          static_cast<std::uint8_t>(60 + x * 3), static_cast<std::uint8_t>(200 - y * 2), 90,
          static_cast<std::uint8_t>(std::lround(a * 255))};
    }
  }
  return Texture::fromPixels(kSize, kSize, std::move(px));
}

struct Scene {
  std::vector<DrawVertex> vertices;  // four a sprite, target pixels
};

enum class Placement { ScaleOne, Scaled, Rotated };

const char* placementName(Placement p) {
  switch (p) {
    case Placement::ScaleOne:
      return "scale 1";
    case Placement::Scaled:
      return "scaled";
    case Placement::Rotated:
      return "rotated";
  }
  return "";
}

// Builds the quads in draw order from a fixed seed, so equal arguments give equal scenes. Top-left
// corners start at up to 32 px outside the target, so some sprites are cut by its edges and
// clipping is part of the work.
Scene makeScene(int sprites, int width, int height, Placement placement) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> px(-32, width - 32);
  std::uniform_int_distribution<int> py(-32, height - 32);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  Scene s;
  for (int i = 0; i < sprites; ++i) {
    // Whole-pixel corners make texel centres fall on pixel centres in the unscaled case.
    const float x = static_cast<float>(px(rng));
    const float y = static_cast<float>(py(rng));
    const float size = placement == Placement::Scaled ? 96.0f : 64.0f;
    Vec2 c[4] = {{x, y + size}, {x + size, y + size}, {x + size, y}, {x, y}};
    if (placement == Placement::Rotated) {
      // This extra draw advances the shared generator, so rotated scenes have different positions
      // from the second sprite on, while the scaled and unscaled ones share theirs.
      const float a = angle(rng);
      const float cs = std::cos(a);
      const float sn = std::sin(a);
      for (Vec2& p : c) {
        // Turns each corner about the sprite's centre; 32 is half the side and holds because
        // rotated sprites are 64 px.
        const float dx = p.x - (x + 32);
        const float dy = p.y - (y + 32);
        p = {x + 32 + dx * cs - dy * sn, y + 32 + dx * sn + dy * cs};
      }
    }
    // Texture v points up while target y points down, so the first corner, bottom left on screen,
    // takes (0, 0).
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) s.vertices.push_back({c[k], uv[k], Color::white()});
  }
  return s;
}

// Works with either rasterizer through the resize, fill and drawTriangles calls they share.
// Resizing happens before timing; the background fill is part of each timed run.
template <class Raster>
double frameMs(Raster& r, const Scene& s, const Texture* tex, int width, int height, int runs) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  r.resize(width, height);
  const PixelClip all{0, 0, width, height};
  return kestro_bench::medianOf(runs,
                                [&] {
                                  // Clearing each time makes every run blend over the same
                                  // background instead of the previous run's result.
                                  r.fill(all, Color{0.2f, 0.3f, 0.4f, 1});
                                  for (std::size_t i = 0; i < s.vertices.size(); i += 4) {
                                    // Each sprite is a separate call on its own four vertices, so
                                    // the indices of kQuad stay 0 to 3. The two triangles share
                                    // the diagonal from corner 0 to corner 2.
                                    r.drawTriangles(
                                        std::span<const DrawVertex>(s.vertices).subspan(i, 4),
                                        kQuad, tex, all);
                                  }
                                })
      .wallMs;
}

}  // namespace

int main() {
  const auto tex = spriteTexture();
  // Called before any timing, so work done on a first call stays out of the measured runs.
  tex->premultipliedPixels();
  struct Size {
    const char* name;
    int w, h;
  };
  const Size sizes[] = {{"720p", 1280, 720}, {"1080p", 1920, 1080}, {"1440p", 2560, 1440}};
  std::printf("%-8s %-7s %-8s %12s %12s %8s\n", "sprites", "screen", "quads", "before ms", "now ms",
              "ratio");
  for (Placement placement : {Placement::ScaleOne, Placement::Scaled, Placement::Rotated}) {
    for (const Size& size : sizes) {
      for (int sprites : {100, 1000, 10000}) {
        const Scene s = makeScene(sprites, size.w, size.h, placement);
        // Both counts are odd, so the median is the true middle run: the third of 5 or the eighth
        // of 15.
        const int runs = sprites >= 10000 ? 5 : 15;
        kestro_bench::legacy::SoftwareRasterizer before;
        SoftwareRasterizer now;
        const double b = frameMs(before, s, tex.get(), size.w, size.h, runs);
        const double n = frameMs(now, s, tex.get(), size.w, size.h, runs);
        // The ratio is old time over new: 12 ms before and 3 ms now prints 4.0x, and a figure
        // below 1 means the current rasterizer is slower.
        std::printf("%-8d %-7s %-8s %12.3f %12.3f %7.1fx\n", sprites, size.name,
                    placementName(placement), b, n, b / n);
        std::fflush(stdout);
      }
    }
  }
}
