#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/render_install.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/screenshot_request.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Engine;
class Texture;
struct Sprite;
class RecordedFrame;
class Window;
class WorldRenderer;

/// Builds the frame: every enabled camera by ascending depth (pre-draw hook, clear, its
/// renderers sorted), then the overlay passes (UI, in screen pixels), then the GUI pass,
/// into a recorded frame of draw lists. The software rasterizer draws it into an RGBA frame
/// of the screen size when it is read (frame(), readFrame(), a screenshot), and every frame
/// when the window shows it without a GPU; offscreen, a frame nobody reads is never
/// rasterized. With a window, an accelerated SDL renderer (GpuBackend) draws the same
/// recorded frame where one opens and is not a software OpenGL. A window frame whose draw
/// list equals the one it shows is neither drawn nor presented; on the software path only
/// the rectangles that changed are drawn and sent. Screenshots always come from the
/// software rasterizer, the reference. Main thread only.
class RenderService {
 public:
  using PassId = std::uint64_t;

  /// window must outlive the service (install the window first, so it goes last). With a
  /// window, choice picks what draws it (see RendererChoice); the choice and why are logged.
  RenderService(Engine& engine, Window& window, RendererChoice choice = RendererChoice::Auto);
  ~RenderService();
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  bool hasWindow() const;
  /// False when SDL could not make the window or target (logged once); nothing is drawn.
  bool ready() const;

  /// The first enabled camera, in the order they were enabled, whose object is tagged
  /// "MainCamera"; null when there is none.
  Camera* mainCamera() const;
  /// Enabled cameras in the order they draw (ascending depth, ties by enabling order).
  std::vector<Camera*> camerasInDrawOrder() const;

  /// A pass that adds screen-space quads (pixels, origin bottom-left) after the cameras,
  /// every recorded frame; owner (may be null) ends it when destroyed. Items of every pass
  /// are sorted together by key. prepare (may be empty) runs just before it in every frame,
  /// recorded or not: what the game reads back, such as the UI's layout, belongs there.
  PassId addOverlayPass(const EngineObject* owner, std::function<void(DrawList&)> pass,
                        std::function<void()> prepare = {});
  PassId addOverlayPass(std::function<void(DrawList&)> pass) {
    return addOverlayPass(nullptr, std::move(pass));
  }
  void removeOverlayPass(PassId id);

  /// Writes this frame, as drawn after the GUI pass, to a PNG file. Failures are logged.
  void requestScreenshot(std::filesystem::path file);
  /// Writes the first frame whose game time reaches request.atSeconds.
  void scheduleScreenshot(ScreenshotRequest request);
  /// A copy of the last frame (RGBA8, row 0 at the top); empty before the first frame and
  /// after a frame that was not recorded.
  Image readFrame() const;
  /// The last frame, drawn by the software rasterizer now if it was not yet: offscreen,
  /// frames are recorded every frame but drawn only when read or written. Empty (and an
  /// error in the log) when the last frame was not recorded.
  const Image& frame() const;

  /// Offscreen, every frame is recorded (its draw lists built and sorted) unless this is
  /// turned off, so that any frame can be read after its step. A run that reads frames
  /// only through screenshots turns it off: a frame is then recorded only when a
  /// screenshot is due, and the others skip collecting and sorting what they would draw.
  /// Cameras' pre-draw hooks, the overlay passes' prepare steps (the UI's layout) and the
  /// GUI pass run in every frame all the same. A window records every frame.
  void setRecordsEveryFrame(bool on);
  /// True when the last frame was recorded and can be read.
  bool lastFrameRecorded() const;

  /// Draws and presents one frame; the Render frame hook calls it.
  void renderFrame();

  /// What the last frame draws, as recorded (benchmarks draw it through other backends).
  const RecordedFrame& recordedFrame() const;
  /// The window's SDL renderer; null offscreen.
  SDL_Renderer* sdlRenderer() const;
  /// True when the window draws through an accelerated renderer (GpuBackend); false
  /// offscreen and where none opened, when the software rasterizer draws the window too.
  bool drawsThroughGpu() const;
  /// The OpenGL device the GPU backend draws on (GL_RENDERER); empty without one.
  std::string gpuDevice() const;
  /// The last frame as the window's renderer draws it, read back from the GPU (drawn
  /// again, not presented); the software frame where there is no GPU. For parity checks.
  Image readWindowFrame();
  /// A white disc with soft edges, for particles without a sprite; shared by all.
  std::shared_ptr<Sprite> softDisc();

  /// Counters of the last frame, for benchmarks and tests.
  struct FrameStats {
    int cameras = 0;
    int items = 0;
    int drawCalls = 0;
  };
  const FrameStats& lastFrameStats() const { return stats_; }
  /// Frames the software rasterizer has drawn so far (tests, benchmarks).
  std::uint64_t framesRasterized() const;
  /// Window frames presented, and left out because they showed what the window shows.
  std::uint64_t framesPresented() const;
  std::uint64_t framesSkipped() const;
  /// Asks the window's renderer to wait for the display's refresh when it presents; true
  /// when it now does (never on the software path, which a timer paces).
  bool setVsync(bool on);

 private:
  friend class Camera;
  friend class WorldRenderer;
  struct Impl;

  // The phases of renderFrame, in order.
  void takeDueScreenshots();
  void compactRenderers();
  void recordCameras(bool record);
  void recordOverlays(bool record);
  void recordGui(bool record);
  void writeScreenshots();
  void presentToWindow();

  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  void addRenderer(WorldRenderer& renderer);
  void removeRenderer(WorldRenderer& renderer);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace engine
