/*
 * Reads texels along a line of 16.16 positions into a span buffer and blends such spans over the
 * frame, using integers once positions and tint are converted. A caller describes the texture with
 * texelSource and the colour with makeTint, samples with sampleSpan, or with makeColumns once and
 * sampleColumns per row, then passes the buffer to blendSpan. The four-pixel paths and the scalar
 * loops round alike, so a pixel's value does not depend on which of them handled it. No state is
 * kept between calls.
 */
#include "engine/render/pixel_spans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {

namespace {

// Four pixels of four channels: bytes as stored, and widened for integer blending.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

// x / 255 rounded, exact for every x up to 255 * 255 (in place: vectors this wide are not
// passed by value without AVX).
inline void divide255(Words16& x) {
  // Both additions fit 16 bits: the largest input, 65025, becomes 65153, then 65153 + 254 = 65407,
  // and the shift gives 255.
  x += 128;
  x = (x + (x >> 8)) >> 8;
}
inline unsigned div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source-over for one pixel: the tinted source plus the share of the destination its alpha leaves.
// With s.r = 100, s.a = 128 and d.r = 200, k is 127, div255(25400) is 100 and the result is 200.
inline void blendPixel(Rgba8& d, Rgba8 s, const Tint& tint) {
  unsigned r = s.r, g = s.g, b = s.b, a = s.a;
  if (!tint.identity) {
    r = div255(r * tint.r);
    g = div255(g * tint.g);
    b = div255(b * tint.b);
    a = div255(a * tint.a);
  }
  // A pixel whose tinted alpha is 0 leaves the destination untouched, its alpha included.
  if (a == 0) return;
  const unsigned k = 255 - a;
  d.r = static_cast<std::uint8_t>(r + div255(d.r * k));
  d.g = static_cast<std::uint8_t>(g + div255(d.g * k));
  d.b = static_cast<std::uint8_t>(b + div255(d.b * k));
  d.a = 255;
}

// Maps a texel index onto [0, n); n must be positive. Modes other than Repeat hold the index at
// the nearest edge.
inline int wrapIndex(int i, int n, WrapMode mode) {
  if (mode == WrapMode::Repeat) {
    i %= n;
    // The remainder takes the sign of i, so for n = 4 index -1 stays -1 and needs n added to
    // become 3.
    return i < 0 ? i + n : i;
  }
  return std::clamp(i, 0, n - 1);
}

// The two pixels mixed by w / 256 of q (w in 0..256), every channel rounded; w = 0 gives p.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
  // Two channels are blended per multiplication, each in its own 16-bit field. A field reaches at
  // most 255 * 256 + 128 = 65408, so nothing carries into its neighbour. Channels 10 and 20 with w
  // = 64 give (1920 + 1280 + 128) >> 8 = 13.
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = ((p & 0xff00ffu) * iw + (q & 0xff00ffu) * w + 0x800080u) >> 8;
  // These two channels were shifted down before weighting, so their results already sit in the
  // upper byte of each field and need only the mask.
  const std::uint32_t ag = ((p >> 8) & 0xff00ffu) * iw + ((q >> 8) & 0xff00ffu) * w + 0x800080u;
  return (rb & 0xff00ffu) | (ag & 0xff00ff00u);
}

inline std::uint32_t word(const Rgba8* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The 0..256 weight of the next texel for a fixed-point position.
inline std::uint32_t weightOf(Fixed f) {
  // Rounding the 16-bit fraction to 8 bits can give 256: a fraction of 0xFF80 does, and the next
  // texel is then taken whole. The mask also yields a positive fraction for negative positions,
  // matching the floor in whole().
  return static_cast<std::uint32_t>(((f & (kFixedOne - 1)) + 128) >> 8);
}

// The shift rounds down, not towards zero: -0.5 gives texel -1 with a fraction of one half.
inline int whole(Fixed f) {
  return static_cast<int>(f >> kFixedShift);
}

inline void put(Rgba8* out, std::uint32_t w) {
  std::memcpy(static_cast<void*>(out), &w, 4);
}

// Division truncates towards zero, so an inexact quotient of operands with opposite signs is one
// too high: -7 / 2 is -3 and becomes -4. b must not be 0.
inline Fixed floorDiv(Fixed a, Fixed b) {
  const Fixed q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
inline Fixed ceilDiv(Fixed a, Fixed b) {
  return -floorDiv(-a, b);
}

// Narrows [first, last) to the indices i whose positions p + i d lie in [lo, hi].
void narrowToRange(Fixed p, Fixed d, Fixed lo, Fixed hi, int& first, int& last) {
  // Without a step every index shares one position, so the range is kept whole or emptied.
  if (d == 0) {
    if (p < lo || p > hi) last = first;
    return;
  }
  // A negative step reverses the inequalities, which swaps the bounds. With p = -5, d = 2 and [lo,
  // hi] = [0, 9], a = 3 and b = 7, so [0, 10) narrows to [3, 8).
  const Fixed a = d > 0 ? ceilDiv(lo - p, d) : ceilDiv(hi - p, d);
  const Fixed b = d > 0 ? floorDiv(hi - p, d) : floorDiv(lo - p, d);
  // Clamping happens in 64 bits before the cast to int. Since last is clamped against the new
  // first, an empty result ends as first == last.
  first = static_cast<int>(std::clamp<Fixed>(a, first, last));
  last = static_cast<int>(std::clamp<Fixed>(b + 1, first, last));
}

#if defined(__SSE2__)
// Four bilinear samples in 16-bit lanes, rounded exactly as mix() rounds: across first, then
// down; p (256 - w) + q w + 128 stays within 16 bits for bytes and weights up to 256.
void bilinearFour(const Rgba8* px, std::ptrdiff_t w, Fixed x, Fixed y, Fixed dx, Fixed dy,
                  Rgba8* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  __m128i pairs[2];
  for (__m128i& pair : pairs) {
    __m128i sample[2];
    for (__m128i& s : sample) {
      // Two adjacent texels are loaded from this row and two from the row below without wrapping,
      // so the caller must keep the whole 2 by 2 block inside the texture.
      const Rgba8* q = px + whole(y) * w + whole(x);
      const auto wx = static_cast<short>(weightOf(x));
      const auto wy = static_cast<short>(weightOf(y));
      x += dx;
      y += dy;
      // Lanes 0-3 the left texel, 4-7 the right one, of the row and of the row below.
      const __m128i top =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
      const __m128i bottom =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + w)), zero);
      const __m128i across =
          _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - wx)), _mm_set1_epi16(wx));
      const __m128i t = _mm_mullo_epi16(top, across);
      const __m128i b = _mm_mullo_epi16(bottom, across);
      // Adds the weighted left texels to the weighted right ones, leaving the upper row's result
      // in lanes 0-3 and the lower row's in 4-7.
      __m128i rows = _mm_add_epi16(_mm_unpacklo_epi64(t, b), _mm_unpackhi_epi64(t, b));
      // The shift must be logical: sums go up to 65408, which a signed shift would treat as
      // negative.
      rows = _mm_srli_epi16(_mm_add_epi16(rows, half), 8);
      const __m128i down =
          _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - wy)), _mm_set1_epi16(wy));
      __m128i m = _mm_mullo_epi16(rows, down);
      // Only the low four lanes hold the finished sample; the high ones are dropped when the
      // samples are paired.
      m = _mm_add_epi16(m, _mm_unpackhi_epi64(m, m));
      s = _mm_srli_epi16(_mm_add_epi16(m, half), 8);
    }
    pair = _mm_unpacklo_epi64(sample[0], sample[1]);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pairs[0], pairs[1]));
}
#endif

// Samples without wrapping, so each position must lie inside the texture, and for bilinear its
// right and lower neighbours too. sampleSpan narrows the span to such a run first.
void sampleInside(const TexelSource& t, Fixed x, Fixed y, Fixed dx, Fixed dy, int n, Rgba8* out) {
  const Rgba8* px = t.texels;
  const std::ptrdiff_t w = t.width;
  if (!t.bilinear) {
    for (int i = 0; i < n; ++i, x += dx, y += dy) put(out + i, word(px + whole(y) * w + whole(x)));
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4, x += 4 * dx, y += 4 * dy) bilinearFour(px, w, x, y, dx, dy, out + i);
#endif
  for (; i < n; ++i, x += dx, y += dy) {
    const Rgba8* q = px + whole(y) * w + whole(x);
    const std::uint32_t wx = weightOf(x);
    put(out + i,
        mix(mix(word(q), word(q + 1), wx), mix(word(q + w), word(q + w + 1), wx), weightOf(y)));
  }
}

// Wraps each texel index on its own, so neighbours across an edge mix correctly: in a texture 4
// wide, the texel right of column 3 is column 0 under Repeat and column 3 again under Clamp.
void sampleWrapped(const TexelSource& t, Fixed x, Fixed y, Fixed dx, Fixed dy, int n, Rgba8* out) {
  const Rgba8* px = t.texels;
  const std::ptrdiff_t w = t.width;
  for (int i = 0; i < n; ++i, x += dx, y += dy) {
    const int xa = wrapIndex(whole(x), t.width, t.wrap);
    const int ya = wrapIndex(whole(y), t.height, t.wrap);
    if (!t.bilinear) {
      put(out + i, word(px + ya * w + xa));
      continue;
    }
    const int xb = wrapIndex(whole(x) + 1, t.width, t.wrap);
    const int yb = wrapIndex(whole(y) + 1, t.height, t.wrap);
    const std::uint32_t wx = weightOf(x);
    put(out + i, mix(mix(word(px + ya * w + xa), word(px + ya * w + xb), wx),
                     mix(word(px + yb * w + xa), word(px + yb * w + xb), wx), weightOf(y)));
  }
}

}  // namespace

Fixed toFixed(double v) {
  // Clamping before scaling keeps the product within 2^46, far inside 64 bits. 1.5 becomes 98304.
  constexpr double kLimit = 1 << 30;
  return static_cast<Fixed>(
      std::llround(std::clamp(v, -kLimit, kLimit) * static_cast<double>(kFixedOne)));
}

Tint makeTint(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  Tint t;
  t.a = byte(c.a);
  // Alpha is multiplied in before the single rounding: (1, 0.5, 0, 0.5) gives the factors 128, 64,
  // 0 and 128.
  t.r = byte(c.r * c.a);
  t.g = byte(c.g * c.a);
  t.b = byte(c.b * c.a);
  // Judged on the rounded bytes, so a colour that merely rounds to opaque white also takes the
  // untinted paths.
  t.identity = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
  for (int i = 0; i < 16; i += 4) {
    t.lanes[i] = static_cast<std::uint16_t>(t.r);
    t.lanes[i + 1] = static_cast<std::uint16_t>(t.g);
    t.lanes[i + 2] = static_cast<std::uint16_t>(t.b);
    t.lanes[i + 3] = static_cast<std::uint16_t>(t.a);
  }
  return t;
}

// The pixels at dst must already be opaque: the four-pixel path computes alpha like any other
// channel, and a + (255 - a) gives 255 only over a destination alpha of 255.
void blendSpan(Rgba8* dst, const Rgba8* src, int n, const Tint& tint) {
  Words16 tintLanes;
  std::memcpy(&tintLanes, tint.lanes, sizeof tintLanes);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint32_t s[4];
    std::memcpy(s, src + i, sizeof s);
    // Alpha is the byte at offset 3, the top byte of a little-endian word.
    if (((s[0] | s[1] | s[2] | s[3]) >> 24) == 0) continue;
    // The AND has a top byte of 255 only if all four alphas are 255. A tint rules out copying,
    // since it may change the colour or lower the alpha.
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
      sw *= tintLanes;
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
    // Narrowing keeps the low byte and does not saturate, so it relies on sums of at most 255,
    // which holds while no source channel exceeds its alpha.
    const Bytes16 ob = __builtin_convertvector(out, Bytes16);
    std::memcpy(static_cast<void*>(dst + i), &ob, 16);
  }
  for (; i < n; ++i) blendPixel(dst[i], src[i], tint);
}

// The result borrows the texture's pixel storage and is valid only as long as that is.
TexelSource texelSource(const Texture& texture) {
  return {texture.premultipliedPixels().data(),
          texture.opaque(),
          texture.width(),
          texture.height(),
          texture.desc().wrap,
          texture.desc().filter == FilterMode::Bilinear};
}

void sampleSpan(const TexelSource& t, Fixed x, Fixed y, Fixed dx, Fixed dy, int n, Rgba8* out) {
  static_assert(sizeof(Rgba8) == sizeof(std::uint32_t));
  // Positions move linearly along the span, so the part whose texels all lie inside the
  // texture is one run: it is read without wrapping, the ends on either side with it.
  const Fixed margin = t.bilinear ? 1 : 0;
  int first = 0;
  int last = n;
  // The limit is inclusive, hence the -1. For a bilinear texture 8 wide it is (7 << 16) - 1, so
  // the left texel is at most 6 and the right one at most 7. A width of 1 leaves no inside run,
  // and everything is wrapped.
  narrowToRange(x, dx, 0, ((t.width - margin) << kFixedShift) - 1, first, last);
  // Starts from the range x left, so the result is where both coordinates are inside.
  narrowToRange(y, dy, 0, ((t.height - margin) << kFixedShift) - 1, first, last);
  if (first >= last) {
    sampleWrapped(t, x, y, dx, dy, n, out);
    return;
  }
  // The three calls cover [0, n) once each. Their starts are exact integer multiples of the step,
  // so splitting the span moves no sample.
  if (first > 0) sampleWrapped(t, x, y, dx, dy, first, out);
  sampleInside(t, x + dx * first, y + dy * first, dx, dy, last - first, out + first);
  if (last < n) sampleWrapped(t, x + dx * last, y + dy * last, dx, dy, n - last, out + last);
}

void makeColumns(const TexelSource& t, Fixed x, Fixed dx, int n, ColumnTable& columns) {
  columns.count = n;
  columns.adjacent = true;
  for (int i = 0; i < n; ++i, x += dx) {
    const int left = wrapIndex(whole(x), t.width, t.wrap);
    // Nearest sampling needs no neighbour; it repeats the left texel with weight 0.
    const int right = t.bilinear ? wrapIndex(whole(x) + 1, t.width, t.wrap) : left;
    columns.left[i] = left;
    columns.right[i] = right;
    const auto w = static_cast<std::uint16_t>(t.bilinear ? weightOf(x) : 0);
    columns.weight[i] = w;
    for (int c = 0; c < 4; ++c) {
      columns.lanes[i][c] = static_cast<std::uint16_t>(256 - w);
      columns.lanes[i][c + 4] = w;
    }
    // One column that wraps or clamps at the edge, such as left 3 and right 0 in a width of 4,
    // clears the flag for the whole table.
    columns.adjacent = columns.adjacent && right == left + 1;
  }
}

void sampleColumns(const TexelSource& t, const ColumnTable& columns, Fixed y, Rgba8* out) {
  const int n = columns.count;
  const Rgba8* rowA =
      t.texels + static_cast<std::ptrdiff_t>(wrapIndex(whole(y), t.height, t.wrap)) * t.width;
  if (!t.bilinear) {
    for (int i = 0; i < n; ++i) out[i] = rowA[columns.left[i]];
    return;
  }
  const std::uint32_t wy = weightOf(y);
  // With weight 0 the lower row would contribute nothing, so it is neither looked up nor read.
  const Rgba8* rowB =
      wy == 0 ? rowA
              : t.texels + static_cast<std::ptrdiff_t>(wrapIndex(whole(y) + 1, t.height, t.wrap)) *
                               t.width;
  int i = 0;
#if defined(__SSE2__)
  // The vector path loads left and right texels as one 8-byte pair, which is right only if they
  // are neighbours in memory.
  if (columns.adjacent) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i up = _mm_set1_epi16(static_cast<short>(256 - wy));
    const __m128i down = _mm_set1_epi16(static_cast<short>(wy));
    for (; i + 4 <= n; i += 4) {
      __m128i two[2];
      for (int k = 0; k < 2; ++k) {
        const int c = i + 2 * k;
        // These loads require 16-byte alignment; lanes is aligned to 16 and each column's entry is
        // 16 bytes long.
        const __m128i wa = _mm_load_si128(reinterpret_cast<const __m128i*>(columns.lanes[c]));
        const __m128i wb = _mm_load_si128(reinterpret_cast<const __m128i*>(columns.lanes[c + 1]));
        // [left (256 - w), right w] for columns c and c + 1, summed into [c, c + 1].
        const auto texels = [&](const Rgba8* row, int column) {
          return _mm_unpacklo_epi8(
              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns.left[column])), zero);
        };
        __m128i a = _mm_mullo_epi16(texels(rowA, c), wa);
        __m128i b = _mm_mullo_epi16(texels(rowA, c + 1), wb);
        __m128i top = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        top = _mm_srli_epi16(_mm_add_epi16(top, half), 8);
        // Blending down with weight 0 would return the same values, (256 * v + 128) >> 8 = v, so
        // stopping here changes nothing.
        if (wy == 0) {
          two[k] = top;
          continue;
        }
        a = _mm_mullo_epi16(texels(rowB, c), wa);
        b = _mm_mullo_epi16(texels(rowB, c + 1), wb);
        __m128i bottom = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        bottom = _mm_srli_epi16(_mm_add_epi16(bottom, half), 8);
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down));
        two[k] = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two[0], two[1]));
    }
  }
#endif
  // Takes the last columns left over from groups of four, or the whole span when the vector path
  // did not run.
  for (; i < n; ++i) {
    const std::uint32_t wx = columns.weight[i];
    const Rgba8* a = rowA + columns.left[i];
    const Rgba8* b = rowA + columns.right[i];
    std::uint32_t s = mix(word(a), word(b), wx);
    if (wy != 0) {
      s = mix(s, mix(word(rowB + columns.left[i]), word(rowB + columns.right[i]), wx), wy);
    }
    put(out + i, s);
  }
}

}  // namespace engine::raster
