/*
 * Puts recorded frames on the window by one of two paths settled at construction: a GPU backend,
 * or software drawing sent through the window's surface. Each show() first drops the remembered
 * frame if window events may have spoiled it, then asks damage_ what differs, and draws only if
 * something does. Shown and skipped frames are both counted and metered for the debug log.
 */
#include "engine/render/window_presenter.h"

#include <SDL.h>

#include <ctime>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace engine {

WindowPresenter::WindowPresenter(Engine& engine, Window& window, RendererChoice choice)
    : engine_(engine), window_(window) {
  if (choice != RendererChoice::Software) openGpu(choice);
  if (gpu_) return;
  // SDL would otherwise show the surface through an OpenGL texture, which on a software
  // OpenGL costs more than the rasterizing; the X server's shared memory costs little.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  surface_ = std::make_unique<WindowSurface>(window.sdlWindow());
  // Asked for at construction so that a failure shows early through ready(), not at the first
  // frame.
  if (!SDL_GetWindowSurface(window.sdlWindow())) {
    engine_.log().error(std::string("cannot draw on the game window: ") + SDL_GetError());
    ready_ = false;
  }
}

void WindowPresenter::openGpu(RendererChoice choice) {
  gpu_ = GpuBackend::openAccelerated(window_.sdlWindow());
  if (!gpu_) {
    engine_.log().warning(std::string("no accelerated renderer opens on this window (") +
                          SDL_GetError() + "): the software rasterizer draws every frame");
    return;
  }
  const std::string& device = gpu_->deviceName();
  // Only Auto gives up an OpenGL that runs on the CPU; an explicit GPU choice keeps it. Resetting
  // gpu_ sends the constructor on to set up the surface.
  if (choice == RendererChoice::Auto && isSoftwareOpenGl(device)) {
    engine_.log().info("OpenGL here runs on the CPU (" + device +
                       "): the software rasterizer draws the window instead, for less CPU; "
                       "--renderer gpu draws through OpenGL all the same");
    gpu_.reset();
    return;
  }
  engine_.log().info(std::string("drawing through the GPU (") + gpu_->name() +
                     (device.empty() ? "" : ", " + device) + ")");
}

void WindowPresenter::show(const RecordedFrame& frame, SoftwareBackend& software) {
  // What the window showed may be gone: an exposed or resized window is drawn whole.
  for (const SDL_Event& e : window_.frameEvents()) {
    if (e.type != SDL_WINDOWEVENT) continue;
    const auto what = e.window.event;
    if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED ||
        what == SDL_WINDOWEVENT_SHOWN || what == SDL_WINDOWEVENT_RESTORED) {
      damage_.forget();
    }
  }
  const std::vector<PixelClip>& changed = damage_.update(frame);
  const bool present = !changed.empty();
  // The GPU path draws the whole frame; here the changed rectangles only decide whether to draw at
  // all.
  if (present && gpu_) {
    gpu_->draw(frame);
    drawCalls_ = gpu_->lastGeometryCalls();
    gpu_->present();
  } else if (present) {
    const Image& image = software.drawRegions(frame, changed);
    if (!surface_->show(image, changed)) {
      engine_.log().error(std::string("cannot show the frame on the window: ") + SDL_GetError());
      // The window did not get this frame, so it must not stay remembered as shown: an equal next
      // frame would be skipped.
      damage_.forget();
    }
  }
  ++(present ? presented_ : skipped_);
  const double cpuSeconds = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  if (auto line = meter_.count(present, engine_.time().ticks(), cpuSeconds)) {
    engine_.log().debug(*line);
  }
}

}  // namespace engine
