/*
 * Copies rectangles of an RGBA image into the window's SDL surface and presents just those. show
 * clips each region to both image and surface, picks one of three copy paths by the surface's
 * pixel format, then hands the same rectangles to SDL for the update. The surface pointer and size
 * kept from the last call tell it when the whole image must go out again.
 */
#include "engine/render/window_surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// RGBA bytes to a 32-bit pixel with red in bits 16-23 (XRGB8888, ARGB8888), opaque: as
// little-endian words, red and blue change places.
inline std::uint32_t swapRedBlue(std::uint32_t p) {
  // Bytes R 11, G 22, B 33, A 80 (hex) load as 0x80332211 and come out as 0xff112233; the source
  // alpha is dropped.
  return 0xff000000u | (p & 0x0000ff00u) | ((p & 0x000000ffu) << 16) | ((p >> 16) & 0xffu);
}

void toXrgb(const Rgba8* src, std::uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i green = _mm_set1_epi32(0x0000ff00);
  const __m128i low = _mm_set1_epi32(0x000000ff);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
  // Four pixels at a time, with unaligned loads and stores because a rectangle may start at any
  // column. For n = 10 this handles 8 and leaves i at 8, so the loop below does the last 2.
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i r = _mm_slli_epi32(_mm_and_si128(p, low), 16);
    const __m128i b = _mm_and_si128(_mm_srli_epi32(p, 16), low);
    const __m128i out =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(p, green), alpha), _mm_or_si128(r, b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < n; ++i) {
    std::uint32_t p;
    std::memcpy(&p, src + i, 4);
    dst[i] = swapRedBlue(p);
  }
}

}  // namespace

bool WindowSurface::show(const Image& image, std::span<const PixelClip> regions) {
  // Fetched on every call: a resize invalidates the surface SDL returned before.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  const bool fresh =
      surface != lastSurface_ || surface->w != lastWidth_ || surface->h != lastHeight_;
  lastSurface_ = surface;
  lastWidth_ = surface->w;
  lastHeight_ = surface->h;
  const PixelClip bounds{0, 0, std::min(surface->w, image.width),
                         std::min(surface->h, image.height)};
  std::vector<SDL_Rect> rects;
  const auto add = [&](const PixelClip& r) {
    const PixelClip c = intersect(r, bounds);
    if (!c.empty()) rects.push_back({c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0});
  };
  if (fresh) {
    add(bounds);
  } else {
    for (const PixelClip& r : regions) add(r);
  }
  // Nothing visible to copy counts as success, and the surface is never locked.
  if (rects.empty()) return true;

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const Uint32 format = surface->format->format;
  // The word swap reads RGBA bytes as a little-endian word; elsewhere SDL converts.
  const bool xrgb = SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                    (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888);
  const bool same = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_XBGR8888;
  for (const SDL_Rect& r : rects) {
    // Source rows are image.width pixels apart, while surface rows are pitch bytes apart and may
    // carry padding, so the two pointers advance separately.
    const Rgba8* src = image.pixels.data() + static_cast<std::ptrdiff_t>(r.y) * image.width + r.x;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(r.y) * surface->pitch +
                static_cast<std::ptrdiff_t>(r.x) * surface->format->BytesPerPixel;
    if (!xrgb && !same) {
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, src, image.width * 4, format, dst,
                        surface->pitch);
      continue;
    }
    for (int y = 0; y < r.h; ++y, src += image.width, dst += surface->pitch) {
      if (same) {
        std::memcpy(dst, src, static_cast<std::size_t>(r.w) * 4);
      } else {
        toXrgb(src, reinterpret_cast<std::uint32_t*>(dst), r.w);
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

}  // namespace engine
