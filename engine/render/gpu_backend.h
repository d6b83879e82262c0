#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/render/image.h"
#include "engine/render/recorded_frame.h"

struct SDL_Window;

namespace engine {

class Log;
class Texture;

/// Draws recorded frames through an SDL renderer: on the window, an accelerated one
/// (OpenGL on desktops, OpenGL ES 2 on phones). Each texture is uploaded once, again only
/// when its version changes, and released when it is freed; a frame's items are sent with
/// SDL_RenderGeometry, one call for each run of items that share a texture and a clip.
/// Blending is premultiplied where the renderer takes custom blend modes, straight alpha
/// otherwise (SDL's software renderer). Main thread only.
class GpuBackend {
 public:
  /// An accelerated renderer on window, or null (with the reason in SDL_GetError) when none
  /// opens there.
  static std::unique_ptr<GpuBackend> openAccelerated(SDL_Window* window);
  /// Draws on a renderer made elsewhere (SDL's software renderer on a surface, for the
  /// benchmark's peer); owned from now on.
  explicit GpuBackend(SDL_Renderer* renderer);
  ~GpuBackend();
  GpuBackend(const GpuBackend&) = delete;
  GpuBackend& operator=(const GpuBackend&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  /// The renderer's name as SDL reports it ("opengl", "opengles2", "software").
  const char* name() const;
  /// What the OpenGL driver calls the device it draws on (GL_RENDERER, such as
  /// "llvmpipe (LLVM 15.0.6, 256 bits)"); empty for renderers that are not OpenGL.
  const std::string& deviceName() const { return deviceName_; }
  /// Asks the renderer to wait for the display's refresh when presenting; false where it
  /// cannot.
  bool setVsync(bool on);

  /// Draws frame into the renderer's target, not presented.
  void draw(const RecordedFrame& frame);
  /// Shows what draw() drew.
  void present();
  /// The target's pixels now (RGBA8, row 0 at the top), as draw() left them.
  Image readPixels() const;
  /// SDL_RenderGeometry calls of the last frame.
  int lastGeometryCalls() const { return geometryCalls_; }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::weak_ptr<const void> life;
  };

  SDL_Texture* textureFor(const Texture& texture);
  void releaseFreedTextures();
  void flush(SDL_Texture* texture, const SDL_Rect& clip);

  SDL_Renderer* renderer_;
  std::string deviceName_;
  bool premultiplied_ = true;
  SDL_BlendMode blend_;
  std::unordered_map<const Texture*, Upload> uploads_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rgba8> staging_;
  int geometryCalls_ = 0;
  int framesSincePurge_ = 0;
};

}  // namespace engine
