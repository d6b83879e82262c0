/*
 * Replays recorded frames on an SDL renderer. draw() takes the steps in order: a fill overwrites
 * its rectangle, while a draw list has its items mapped to pixels and gathered in vertices_ and
 * indices_, which flush() sends when the texture or clip changes and at the end of the list.
 * textureFor() supplies the SDL copy of each texture from uploads_, renewing it when the source
 * has changed. The constructor settles the blend mode, which decides whether texels and vertex
 * colours are sent premultiplied.
 */
#include "engine/render/gpu_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/render/clipped_items.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The source colour is added as it is, since it already carries its alpha: half-transparent white
// (0.5) over black gives 0.5 + 0 * 0.5 = 0.5.
SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Clamps before scaling, so tints outside 0..1 cannot wrap around; 0.5 becomes 128.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect toRect(const PixelClip& c) {
  return {c.x0, c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0)};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Freed textures are looked for every so many frames, not every frame.
constexpr int kPurgeEveryFrames = 60;

}  // namespace

std::unique_ptr<GpuBackend> GpuBackend::openAccelerated(SDL_Window* window) {
  if (!window) return nullptr;
#if defined(__ANDROID__)
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
#else
  // The hint must be set before SDL_CreateRenderer, which reads it to choose a driver.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
#endif
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) return nullptr;
  auto backend = std::make_unique<GpuBackend>(r);
  // The renderer's context is current now; GL_RENDERER names the device behind it.
  if (std::string_view(backend->name()).starts_with("opengl")) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
      if (const unsigned char* text = get(kGlRenderer)) {
        // Copied into a string of our own, as the text belongs to the driver.
        backend->deviceName_ = reinterpret_cast<const char*>(text);
      }
    }
  }
  return backend;
}

bool GpuBackend::setVsync(bool on) {
  return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0;
}

GpuBackend::GpuBackend(SDL_Renderer* renderer) : renderer_(renderer), blend_(premultipliedBlend()) {
  // A renderer that refuses the custom mode (SDL's software one) blends straight alpha.
  if (SDL_SetRenderDrawBlendMode(renderer_, blend_) != 0) {
    // Blend mode, texels and vertex colours must agree: textureFor() and draw() read this flag,
    // and a mismatch would make translucent pixels too dark or too bright.
    premultiplied_ = false;
    blend_ = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
  }
}

GpuBackend::~GpuBackend() {
  // Textures go before the renderer, because destroying the renderer frees whatever textures it
  // still has.
  for (auto& [key, upload] : uploads_) SDL_DestroyTexture(upload.texture);
  SDL_DestroyRenderer(renderer_);
}

const char* GpuBackend::name() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
}

SDL_Texture* GpuBackend::textureFor(const Texture& texture) {
  // Adds an empty entry on first sight. If the upload fails, the entry keeps a null texture, so
  // the next use tries again.
  Upload& up = uploads_[&texture];
  // Another texture may have taken a freed one's address: its life token tells.
  if (up.texture && (up.life.expired() || up.version != texture.version())) {
    // The copy is replaced, not updated in place, so a new version may have other dimensions.
    SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
  }
  if (up.texture) return up.texture;
  const int w = texture.width();
  const int h = texture.height();
  up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!up.texture) return nullptr;
  // Our rows run bottom first, SDL's top first.
  const auto& src = premultiplied_ ? texture.premultipliedPixels() : texture.pixels();
  staging_.resize(src.size());
  for (int y = 0; y < h; ++y) {
    // With h = 4, staging row 0 takes source row 3. The flipped v coordinate in draw() relies on
    // this.
    std::memcpy(static_cast<void*>(&staging_[static_cast<std::size_t>(y * w)]),
                &src[static_cast<std::size_t>((h - 1 - y) * w)], static_cast<std::size_t>(w) * 4);
  }
  SDL_UpdateTexture(up.texture, nullptr, staging_.data(), w * 4);
  SDL_SetTextureBlendMode(up.texture, blend_);
  SDL_SetTextureScaleMode(up.texture, texture.desc().filter == FilterMode::Point
                                          ? SDL_ScaleModeNearest
                                          : SDL_ScaleModeLinear);
  up.version = texture.version();
  // The token is held weakly, so an upload does not keep its source alive.
  up.life = texture.lifeToken();
  return up.texture;
}

// Runs at the start of draw(), before the frame has batched anything that could still refer to a
// destroyed upload.
void GpuBackend::releaseFreedTextures() {
  if (++framesSincePurge_ < kPurgeEveryFrames) return;
  framesSincePurge_ = 0;
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.life.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuBackend::flush(SDL_Texture* texture, const SDL_Rect& clip) {
  // Vertices without indices stay queued; this does no harm, since later items take their base
  // from the size of vertices_.
  if (indices_.empty()) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++geometryCalls_;
  vertices_.clear();
  indices_.clear();
}

void GpuBackend::draw(const RecordedFrame& frame) {
  releaseFreedTextures();
  geometryCalls_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const FrameStep& step : frame.steps()) {
    if (step.kind == FrameStep::Kind::Fill) {
      const SDL_Rect r = toRect(step.clip);
      // With blending off the fill replaces what was there, its own alpha being ignored. The list
      // blend mode is restored afterwards.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, toByte(step.color.r), toByte(step.color.g),
                             toByte(step.color.b), 255);
      // The clip of the last batch is still set in the renderer and would cut the fill short.
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, blend_);
      continue;
    }
    const DrawList& list = *step.list;
    const PixelMapping& m = step.mapping;
    SDL_Texture* batchTexture = nullptr;
    SDL_Rect batchClip{};
    bool open = false;
    forEachClippedItem(list, step.clip, frame.height(),
                       [&](const DrawList::Item& item, const PixelClip& clip) {
                         SDL_Texture* tex = item.texture ? textureFor(*item.texture) : nullptr;
                         // An item whose texture cannot be uploaded is left out; the open batch
                         // carries on past it.
                         if (item.texture && !tex) return;
                         const SDL_Rect rect = toRect(clip);
                         // Only neighbours are joined, which preserves drawing order: textures A,
                         // A, B, A under one clip take three calls. The open flag is needed
                         // because a null batchTexture is also a valid batch, of solid colour.
                         if (open && (tex != batchTexture || !sameRect(rect, batchClip)))
                           flush(batchTexture, batchClip);
                         batchTexture = tex;
                         batchClip = rect;
                         open = true;
                         // Item indices start at 0, so they are shifted past the vertices already
                         // in the batch: in a second quad, index 2 becomes 6.
                         const int base = static_cast<int>(vertices_.size());
                         for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
                           const DrawVertex& v = list.vertices()[item.firstVertex + i];
                           // A tint of (1, 0.5, 0) at alpha 0.5 is sent as 128, 64, 0, 128 when
                           // premultiplied, and as 255, 128, 0, 128 otherwise.
                           const float a = premultiplied_ ? v.color.a : 1.0f;
                           SDL_Vertex out;
                           out.position = {m.ax * v.position.x + m.bx, m.ay * v.position.y + m.by};
                           out.color = {toByte(v.color.r * a), toByte(v.color.g * a),
                                        toByte(v.color.b * a), toByte(v.color.a)};
                           out.tex_coord = {v.uv.x, 1.0f - v.uv.y};
                           vertices_.push_back(out);
                         }
                         for (std::uint32_t i = 0; i < item.indexCount; ++i) {
                           indices_.push_back(base + list.indices()[item.firstIndex + i]);
                         }
                       });
    // Sent before the next step, which may be a fill or another list that has to land on top.
    if (open) flush(batchTexture, batchClip);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void GpuBackend::present() {
  SDL_RenderPresent(renderer_);
}

// Call it before present(), after which SDL no longer guarantees the back buffer's contents.
// Either failure returns an empty image.
Image GpuBackend::readPixels() const {
  Image out;
  if (SDL_GetRendererOutputSize(renderer_, &out.width, &out.height) != 0) return {};
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                           out.width * 4) != 0) {
    return {};
  }
  return out;
}

}  // namespace engine
