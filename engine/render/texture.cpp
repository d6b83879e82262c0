/*
 * Stores texture pixels as RGBA8 bytes and derives from them the premultiplied copy that drawing
 * reads. Float colours are clamped and rounded to bytes on the way in. setPixel and setPixels
 * raise version_, and premultipliedPixels() compares it with the version it last built from, so
 * several edits cost one rebuild at the next read.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Rgba8 toRgba8(Color c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color toColor(Rgba8 c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
          static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

Texture::Texture(int width, int height, TextureDesc desc)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      desc_(desc),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const Color> pixels,
                                             TextureDesc desc) {
  auto t = std::make_shared<Texture>(width, height, desc);
  t->setPixels(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<Rgba8> pixels,
                                             TextureDesc desc) {
  auto t = std::make_shared<Texture>(width, height, desc);
  // A short vector is padded and a long one cut, since the indexing needs exactly width_ * height_
  // pixels. version_ can stay at its initial 1: the premultiplied copy starts at 0 and so is built
  // on first use.
  pixels.resize(t->pixels_.size());
  t->pixels_ = std::move(pixels);
  return t;
}

Color Texture::getPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return toColor(pixels_[static_cast<std::size_t>(y * width_ + x)]);
}

void Texture::setPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y * width_ + x)] = toRgba8(color);
  ++version_;
}

void Texture::setPixels(std::span<const Color> pixels) {
  const std::size_t n = std::min(pixels.size(), pixels_.size());
  for (std::size_t i = 0; i < n; ++i) pixels_[i] = toRgba8(pixels[i]);
  ++version_;
}

bool Texture::opaque() const {
  // Called for its side effect: opaque_ may be stale until the copy matches version_.
  premultipliedPixels();
  return opaque_;
}

const std::vector<Rgba8>& Texture::premultipliedPixels() const {
  if (premultipliedVersion_ == version_) return premultiplied_;
  premultiplied_.resize(pixels_.size());
  const auto mul = [](unsigned c, unsigned a) {
    // Rounded c * a / 255 without a division: c = 200, a = 128 gives x = 25728, then (25728 + 100)
    // >> 8 = 100.
    const unsigned x = c * a + 128;
    return static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
  };
  unsigned allAlpha = 255;
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba8 p = pixels_[i];
    premultiplied_[i] = {mul(p.r, p.a), mul(p.g, p.a), mul(p.b, p.a), p.a};
    // An alpha below 255 clears a bit for good, so 255 survives only if every pixel has it.
    allAlpha &= p.a;
  }
  opaque_ = allAlpha == 255;
  premultipliedVersion_ = version_;
  return premultiplied_;
}

}  // namespace engine
