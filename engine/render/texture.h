#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/render/image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
/// How texture coordinates outside [0, 1] are read. The renderers clamp; Repeat is kept for
/// the components that tile by emitting several quads.
enum class WrapMode { Clamp, Repeat };

struct TextureDesc {
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
};

/// RGBA8 pixels held on the CPU, row 0 at the BOTTOM (as textures built from pixels are
/// addressed). The renderer samples these pixels when it draws, so changes show in the next
/// frame drawn; apply() marks a change for anything that keeps a copy (version()). Call it
/// after setPixel as code for GPU engines does.
class Texture {
 public:
  /// A transparent texture of the given size (at least 1 x 1).
  Texture(int width, int height, TextureDesc desc = {});

  static std::shared_ptr<Texture> fromPixels(int width, int height, std::span<const Color> pixels,
                                             TextureDesc desc = {});
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<Rgba8> pixels,
                                             TextureDesc desc = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const TextureDesc& desc() const { return desc_; }
  void setFilter(FilterMode filter) {
    desc_.filter = filter;
    ++version_;
  }
  void setWrap(WrapMode wrap) { desc_.wrap = wrap; }

  /// Out-of-range coordinates are clamped (get) or ignored (set).
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, Color color);
  void setPixels(std::span<const Color> pixels);
  /// Makes pixel changes visible to renderers (setPixel, setPixels and mutablePixels mark
  /// one too; a reference to mutablePixels kept across frames needs apply()).
  void apply() { ++version_; }
  std::uint64_t version() const { return version_; }
  /// Expires when this texture is freed; renderer caches key their GPU copies on it.
  std::weak_ptr<const void> lifeToken() const { return token_; }

  /// Row 0 at the bottom.
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  std::vector<Rgba8>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  /// The pixels with colour multiplied by alpha (rounded), as the renderers blend them;
  /// made again when version() has changed. Not thread-safe: renderers build it on the
  /// main thread before their drawing threads read it.
  const std::vector<Rgba8>& premultipliedPixels() const;
  /// True when every pixel is fully opaque (marked as premultipliedPixels() is made, with
  /// the same threading): drawn untinted, its rows are copied, not blended.
  bool opaque() const;

  /// The resource path it was loaded from, or a name given in code; for messages.
  std::string name;

 private:
  int width_;
  int height_;
  TextureDesc desc_;
  std::vector<Rgba8> pixels_;
  std::uint64_t version_ = 1;
  mutable std::vector<Rgba8> premultiplied_;
  mutable std::uint64_t premultipliedVersion_ = 0;
  mutable bool opaque_ = false;
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

Rgba8 toRgba8(Color c);
Color toColor(Rgba8 c);

}  // namespace engine
