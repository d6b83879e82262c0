#pragma once

#include <cstdint>

#include "engine/core/math/color.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

// Row-at-a-time pieces of the software rasterizer: texels sampled into a span buffer in
// fixed point, and spans of premultiplied pixels blended over the opaque frame in integers.
namespace engine::raster {

/// Texture coordinates in texels, 16.16 fixed point.
using Fixed = std::int64_t;
constexpr int kFixedShift = 16;
constexpr Fixed kFixedOne = Fixed{1} << kFixedShift;

/// v in texels as 16.16, rounded; values beyond any texture are held at +-2^30 texels so
/// that stepping along a row cannot overflow.
Fixed toFixed(double v);

/// The most pixels filled into a span buffer at once.
constexpr int kSpanChunk = 64;

/// The tint of a draw as byte factors of a premultiplied texel: (r a, g a, b a, a).
struct Tint {
  bool identity = true;
  std::uint16_t lanes[16] = {};  // the four factors repeated for four pixels
  unsigned r = 255, g = 255, b = 255, a = 255;
};
Tint makeTint(const Color& c);

/// Blends n premultiplied pixels, scaled by tint, over the opaque pixels at dst. Runs of
/// four transparent pixels are skipped and opaque ones copied.
void blendSpan(Rgba8* dst, const Rgba8* src, int n, const Tint& tint);

/// The premultiplied texels of a texture as a sampler reads them.
struct TexelSource {
  const Rgba8* texels = nullptr;
  bool opaque = false;  // every texel, so every sample, is fully opaque
  int width = 0;
  int height = 0;
  WrapMode wrap = WrapMode::Clamp;
  bool bilinear = true;
};
TexelSource texelSource(const Texture& texture);

/// out[i] = the sample at texel position (x + i dx, y + i dy), 16.16 fixed point, for i in
/// [0, n). Texel (0, 0) is the first stored one; a bilinear position is the top-left texel
/// of the four it mixes (the caller moves it back by half a texel), with 8-bit weights.
void sampleSpan(const TexelSource& t, Fixed x, Fixed y, Fixed dx, Fixed dy, int n, Rgba8* out);

/// The texel columns of a span whose texture rows do not change along it (an axis-aligned
/// rectangle), wrapped and weighed once for all the rows it covers.
struct ColumnTable {
  int count = 0;
  bool adjacent = true;  // every right texel follows its left one in memory
  std::int32_t left[kSpanChunk];
  std::int32_t right[kSpanChunk];
  std::uint16_t weight[kSpanChunk];  // of the right texel, 0..256
  // Per column the left texel's weight in four lanes and the right one's in four more.
  alignas(16) std::uint16_t lanes[kSpanChunk][8];
};
/// The columns of positions x + i dx (16.16) for i in [0, n), n at most kSpanChunk.
void makeColumns(const TexelSource& t, Fixed x, Fixed dx, int n, ColumnTable& columns);
/// out[i] = the sample at column i of the table and texel row position y (16.16): the same
/// values sampleSpan gives for the positions the table was made from.
void sampleColumns(const TexelSource& t, const ColumnTable& columns, Fixed y, Rgba8* out);

}  // namespace engine::raster
