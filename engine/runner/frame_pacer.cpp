/*
 * Chooses the frame rate of a window's loop and keeps to it by sleeping. startPacing settles where
 * the rate comes from and returns a pacer holding its period; waitForNextFrame, called after each
 * frame, passes it the steady clock's time and sleeps for the seconds it answers.
 */
#include "engine/runner/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/render_service.h"

namespace engine {

namespace {

constexpr int kUnknownRefreshRate = 60;
// With vsync the timer only guards: a display whose rate is a little off its reported one,
// or a vsync that does not wait (virtual displays), must not make it skip refreshes.
constexpr double kGuardShare = 0.95;

int displayRefreshRate(Window* window) {
  if (!window || !window->sdlWindow()) return kUnknownRefreshRate;
  SDL_DisplayMode mode{};
  // SDL answers a negative index on failure; the first display stands in then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window->sdlWindow()));
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kUnknownRefreshRate;
  }
  return mode.refresh_rate;
}

}  // namespace

double FramePacer::waitAfterFrame(double nowSeconds) {
  if (periodSeconds_ <= 0) return 0;
  // With a period of 0.02 and a due time of 1.00, a frame ending at 1.005 is next due at 1.02 and
  // waits 0.015. One ending at 1.05 moves the due time to 1.05 and waits 0.
  dueSeconds_ =
      started_ ? std::max(dueSeconds_ + periodSeconds_, nowSeconds) : nowSeconds + periodSeconds_;
  started_ = true;
  return dueSeconds_ - nowSeconds;
}

FramePacer startPacing(Engine& engine, std::optional<int> fps) {
  auto* render = engine.service<RenderService>();
  if (fps && *fps < 0) {
    engine.log().warning("fps " + std::to_string(*fps) +
                         " is below 0: pacing at the display's rate; use 0 for no pacing");
    // Clearing the value sends a negative fps down the display-rate path below.
    fps.reset();
  }
  if (fps) {
    if (render) render->setVsync(false);
    if (*fps == 0) {
      engine.log().info("frames are not paced (fps 0): they follow each other as fast as they go");
    } else {
      engine.log().info("frames are paced at " + std::to_string(*fps) + " a second by a timer");
    }
    return FramePacer(*fps);
  }
  const int rate = displayRefreshRate(engine.service<Window>());
  if (render && render->setVsync(true)) {
    engine.log().info("frames are paced by vsync at the display's " + std::to_string(rate) +
                      " Hz, with a timer behind it");
    // At 60 Hz this gives about 63.2 frames a second, a period of 15.8 ms against the display's
    // 16.7, so a working vsync sets the pace.
    return FramePacer(rate / kGuardShare);
  }
  engine.log().info("frames are paced at the display's " + std::to_string(rate) + " Hz by a timer");
  return FramePacer(rate);
}

void waitForNextFrame(FramePacer& pacer) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const double wait = pacer.waitAfterFrame(std::chrono::duration<double>(now).count());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
