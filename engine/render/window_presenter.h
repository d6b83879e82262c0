#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/frame_damage.h"
#include "engine/render/frame_meter.h"
#include "engine/render/gpu_backend.h"
#include "engine/render/recorded_frame.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/software_backend.h"
#include "engine/render/window_surface.h"

namespace engine {

class Engine;
class Window;

/// Shows recorded frames on the game window: through the GPU backend where one opens and
/// the choice takes it (logged with the reason), else the software rasterizer's frame
/// through the window's surface. A frame equal to the one shown is neither drawn nor
/// presented, an exposed or resized window is drawn whole, and on the software path only
/// the rectangles that changed are drawn and sent. Every second the debug log gets the
/// frames presented and skipped and the CPU time per presented frame. Main thread only.
class WindowPresenter {
 public:
  /// window must outlive this and have an SDL window.
  WindowPresenter(Engine& engine, Window& window, RendererChoice choice);

  /// False when the window can be drawn on neither way (logged).
  bool ready() const { return ready_; }
  /// The GPU backend drawing the window; null on the software path.
  GpuBackend* gpu() const { return gpu_.get(); }

  /// Shows frame unless the window shows it already; software draws it on that path.
  void show(const RecordedFrame& frame, SoftwareBackend& software);
  /// GPU calls of the last frame presented through the GPU.
  int lastDrawCalls() const { return drawCalls_; }
  std::uint64_t framesPresented() const { return presented_; }
  std::uint64_t framesSkipped() const { return skipped_; }

 private:
  void openGpu(RendererChoice choice);

  Engine& engine_;
  Window& window_;
  bool ready_ = true;
  std::unique_ptr<GpuBackend> gpu_;
  std::unique_ptr<WindowSurface> surface_;
  FrameDamage damage_;  // against the frame the window shows
  FrameMeter meter_;
  std::uint64_t presented_ = 0;
  std::uint64_t skipped_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
