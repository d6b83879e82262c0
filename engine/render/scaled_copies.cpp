#include "engine/render/scaled_copies.h"

#include <algorithm>

namespace engine {

namespace {

bool sameScale(const ScaledRectangle& a, const ScaledRectangle& b) {
  return a.stepX == b.stepX && a.stepY == b.stepY && a.width == b.width && a.height == b.height;
}

// What a sampler reads at a position: the texel, and for bilinear filtering the 8-bit weight
// of the next one (as raster::sampleColumns rounds it).
std::pair<raster::Fixed, raster::Fixed> sampleCell(raster::Fixed p, bool bilinear) {
  const raster::Fixed texel = p >> raster::kFixedShift;
  if (!bilinear) return {texel, 0};
  return {texel, ((p & (raster::kFixedOne - 1)) + 128) >> 8};
}

// True when the n positions a + i step read the very texels and weights b + i step read:
// a sprite that moves by a hair (float noise in its transform) keeps its copy.
bool sameSamples(raster::Fixed a, raster::Fixed b, raster::Fixed step, int n, bool bilinear) {
  if (a == b) return true;
  for (int i = 0; i < n; ++i, a += step, b += step) {
    if (sampleCell(a, bilinear) != sampleCell(b, bilinear)) return false;
  }
  return true;
}

}  // namespace

void ScaledCopies::beginFrame() {
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();) {
    auto& list = it->second;
    std::erase_if(list, [&](const std::unique_ptr<ScaledCopy>& c) {
      const bool stale = c->life.expired() || c->lastFrame + 2 < frame_;
      if (stale) pixels_ -= c->pixels.size();
      return stale;
    });
    it = list.empty() ? copies_.erase(it) : std::next(it);
  }
}

ScaledCopy* ScaledCopies::copyFor(const Texture& texture, const ScaledRectangle& shape) {
  const std::int64_t size = std::int64_t{shape.width} * shape.height;
  if (shape.width <= 0 || shape.height <= 0 || size > kMaxCopyPixels) return nullptr;
  auto& list = copies_[&texture];
  ScaledCopy* reusable = nullptr;
  for (const auto& c : list) {
    // One draw a frame per copy: two draws with the same samples on rows of different
    // bands would write the same rows from two threads. A texture freed and another made
    // at its address: its copies are not this one's.
    if (c->lastFrame == frame_ || c->life.expired() || c->version != texture.version() ||
        c->desc.filter != texture.desc().filter || c->desc.wrap != texture.desc().wrap ||
        !sameScale(c->shape, shape)) {
      continue;
    }
    const bool bilinear = texture.desc().filter == FilterMode::Bilinear;
    if (sameSamples(c->shape.startX, shape.startX, shape.stepX, shape.width, bilinear) &&
        sameSamples(c->shape.startY, shape.startY, shape.stepY, shape.height, bilinear)) {
      c->lastFrame = frame_;
      return c.get();
    }
    if (!reusable) reusable = c.get();
  }
  if (!reusable) {
    if (pixels_ + static_cast<std::size_t>(size) > kMaxPixels) return nullptr;
    list.push_back(std::make_unique<ScaledCopy>());
    reusable = list.back().get();
    reusable->pixels.resize(static_cast<std::size_t>(size));
    reusable->rowReady.resize(static_cast<std::size_t>(shape.height));
    pixels_ += reusable->pixels.size();
  }
  // The same scale at another sub-pixel position: the same memory, sampled again.
  reusable->shape = shape;
  std::fill(reusable->rowReady.begin(), reusable->rowReady.end(), 0);
  reusable->life = texture.lifeToken();
  reusable->version = texture.version();
  reusable->desc = texture.desc();
  reusable->lastFrame = frame_;
  return reusable;
}

}  // namespace engine
