/*
 * Renders a block of text through SDL_ttf into a new texture and works out where an aligned block
 * sits around its anchor. renderText() gets a blended surface, converts it to RGBA bytes and
 * copies the rows upside down into the texture. A failure at any step returns an empty TextImage
 * with a null texture. The two sign helpers split an alignment into its axes for both jobs.
 */
#include "engine/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/render/font.h"

namespace engine {

int horizontalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::BottomLeft:
      return -1;
    case TextAlignment::TopRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::BottomRight:
      return 1;
    default:
      return 0;
  }
}

int verticalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::TopCenter:
    case TextAlignment::TopRight:
      return 1;
    case TextAlignment::BottomLeft:
    case TextAlignment::BottomCenter:
    case TextAlignment::BottomRight:
      return -1;
    default:
      return 0;
  }
}

Vec2 alignedOrigin(TextAlignment a, Vec2 size) {
  const float x = horizontalOf(a) < 0 ? 0.0f : horizontalOf(a) > 0 ? -size.x : -size.x / 2;
  // For a size of {4, 2}, TopRight gives {-4, -2}, so the block hangs left of and below the
  // anchor; MiddleCenter gives {-2, -1}.
  const float y = verticalOf(a) < 0 ? 0.0f : verticalOf(a) > 0 ? -size.y : -size.y / 2;
  return {x, y};
}

TextImage renderText(const Font& font, std::string_view utf8, const TextStyle& style) {
  TextImage out;
  if (utf8.empty()) return out;
  TTF_Font* f = font.atSize(style.pixelSize);
  if (!f) return out;
  const int h = horizontalOf(style.alignment);
  // The alignment is state held by the TTF_Font, so it is set before each render or the previous
  // caller's setting would apply.
  TTF_SetFontWrappedAlign(f, h < 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : h > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                     : TTF_WRAPPED_ALIGN_CENTER);
  // A string_view need not end in a null byte, which the C call relies on.
  const std::string text(utf8);
  const SDL_Color white{255, 255, 255, 255};
  // A negative width is raised to 0 first, because the cast to Uint32 would make it enormous.
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(
      f, text.c_str(), white, static_cast<Uint32>(std::max(0, style.wrapWidthPixels)));
  if (!raw) return out;
  // RGBA32 means the byte order R, G, B, A on any endianness, which lets whole rows be copied as
  // they are.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return out;
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  texture->name = "text";
  auto& pixels = texture->mutablePixels();
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are copied one at a time since pitch may exceed width * 4. With three rows, source row 0
  // lands in texture row 2.
  for (int y = 0; y < rgba->h; ++y) {
    // Surfaces run top row first; textures bottom row first.
    std::memcpy(&pixels[static_cast<std::size_t>((rgba->h - 1 - y) * rgba->w)],
                src + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  out.width = rgba->w;
  out.height = rgba->h;
  SDL_FreeSurface(rgba);
  out.texture = std::move(texture);
  return out;
}

}  // namespace engine
