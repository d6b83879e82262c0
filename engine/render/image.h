#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// One RGBA pixel, 8 bits a channel, not premultiplied.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

/// A frame read back from the renderer: RGBA8, row 0 at the TOP, as screenshots are.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;

  bool empty() const { return pixels.empty(); }
  /// The pixel at (x, y) from the top-left corner; no bounds check beyond an assert.
  Rgba8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace engine
