#pragma once

#include <span>

#include "engine/render/image.h"
#include "engine/render/recorded_frame.h"
#include "engine/render/software_rasterizer.h"

struct SDL_Window;

namespace engine {

/// Shows the software rasterizer's frames on a window through the window's own surface,
/// with no renderer between: only the rectangles asked for are converted to the surface's
/// pixel format and sent to the display. Main thread only.
class WindowSurface {
 public:
  /// window must outlive this.
  explicit WindowSurface(SDL_Window* window) : window_(window) {}

  /// Copies regions of image (RGBA8, row 0 at the top) to the window and shows them; the
  /// whole image when the surface was made again (the window was resized). False, with
  /// the reason in SDL_GetError, when the window has no surface.
  bool show(const Image& image, std::span<const PixelClip> regions);

 private:
  SDL_Window* window_;
  const void* lastSurface_ = nullptr;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};

}  // namespace engine
