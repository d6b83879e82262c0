#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math/vec2.h"
#include "engine/render/texture.h"

namespace engine {

class Font;

enum class TextAlignment {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

/// -1, 0 or 1 for left, centre, right; and for bottom, middle, top.
int horizontalOf(TextAlignment a);
int verticalOf(TextAlignment a);

struct TextStyle {
  int pixelSize = 32;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  /// Wrap at word boundaries to this width in pixels; 0 breaks only at '\n'.
  int wrapWidthPixels = 0;
};

/// Text rendered in white (tint it when drawing) into a texture of exactly its size.
struct TextImage {
  std::shared_ptr<Texture> texture;  // null for empty text
  int width = 0;
  int height = 0;
};

/// Renders UTF-8 text with line breaks at '\n' and word wrapping, each line aligned
/// horizontally within the block. Invalid UTF-8 is drawn as replacement glyphs.
TextImage renderText(const Font& font, std::string_view utf8, const TextStyle& style);

/// Where the block's bottom-left corner goes, relative to the anchor point, for a block of
/// `size` aligned by `alignment` (same units as size).
Vec2 alignedOrigin(TextAlignment alignment, Vec2 size);

}  // namespace engine
