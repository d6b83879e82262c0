#pragma once

#include <optional>

namespace engine {

class Engine;

/// Holds a window's frames to a rate: after each frame, how long to wait until the next
/// one is due. A frame that ends late starts the next one at once, and the schedule
/// moves with it rather than hurrying to catch up.
class FramePacer {
 public:
  /// framesPerSecond 0 (or less) never waits.
  explicit FramePacer(double framesPerSecond)
      : periodSeconds_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0) {}

  /// The seconds to wait after a frame that ended at nowSeconds (a steady clock).
  double waitAfterFrame(double nowSeconds);
  double periodSeconds() const { return periodSeconds_; }

 private:
  double periodSeconds_;
  bool started_ = false;
  double dueSeconds_ = 0;
};

/// The frame rate the window loop keeps, from fps (--fps, else the app setting "fps"):
/// unset, the display's refresh rate (60 where it is unknown), with the renderer's vsync
/// where it offers it and a timer a little faster behind it, for frames not presented and
/// vsync that does not wait; N > 0, a timer at N a second; 0, as fast as frames go.
/// Logs the choice.
FramePacer startPacing(Engine& engine, std::optional<int> fps);

/// Waits as the pacer says after the frame that just ended.
void waitForNextFrame(FramePacer& pacer);

}  // namespace engine
