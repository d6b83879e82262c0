#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/pixel_spans.h"
#include "engine/render/texture.h"

namespace engine {

/// Where the samples of a texture drawn scaled on an axis-aligned rectangle come from: the
/// texel position of its first pixel and the step per pixel along each axis (16.16), and
/// the pixels it covers before any clip.
struct ScaledRectangle {
  raster::Fixed startX = 0;
  raster::Fixed stepX = 0;
  raster::Fixed startY = 0;
  raster::Fixed stepY = 0;
  int width = 0;
  int height = 0;
};

/// A texture resampled as one rectangle draws it: one premultiplied, untinted sample per
/// pixel the rectangle covers, so that drawing it is a copy or blend of whole rows. Rows
/// are sampled when first drawn; drawing threads touch only the rows of their own band.
struct ScaledCopy {
  ScaledRectangle shape;
  std::vector<Rgba8> pixels;  // shape.width x shape.height, row 0 at the top
  std::vector<std::uint8_t> rowReady;
  std::weak_ptr<const void> life;
  std::uint64_t version = 0;
  TextureDesc desc;
  std::uint64_t lastFrame = 0;
  Rgba8* row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * shape.width; }
};

/// The scaled copies of the textures a frame draws scaled, kept while they are drawn: a
/// sprite that stays where it is, at the scale it is drawn at, is resampled once, and again
/// only when its texture, scale, sub-pixel position or the screen size changes. Copies not
/// drawn for two frames are let go. Main thread only, but for the rows of copyFor's result.
class ScaledCopies {
 public:
  /// The most pixels all copies hold together; beyond it rectangles are sampled as drawn.
  static constexpr std::size_t kMaxPixels = std::size_t{24} << 20;
  /// The largest rectangle worth a copy, in pixels.
  static constexpr std::int64_t kMaxCopyPixels = std::int64_t{4} << 20;

  /// Starts a frame.
  void beginFrame();
  /// The copy for texture drawn as shape, made (no row sampled) when none fits, and given
  /// to no other draw this frame; null when the copies hold too much already or shape is
  /// too large.
  ScaledCopy* copyFor(const Texture& texture, const ScaledRectangle& shape);
  std::size_t pixelsHeld() const { return pixels_; }

 private:
  std::unordered_map<const Texture*, std::vector<std::unique_ptr<ScaledCopy>>> copies_;
  std::uint64_t frame_ = 0;
  std::size_t pixels_ = 0;
};

}  // namespace engine
