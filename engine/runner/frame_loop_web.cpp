#include <emscripten.h>

#include <memory>

#include "engine/runner/frame_loop.h"

// The page counts the frames played (web/library_kestro.js).
extern "C" void kestroFramePlayed(double frameMilliseconds);

namespace engine {
namespace {

void runOneFrame(void* state) {
  auto* frame = static_cast<std::function<bool()>*>(state);
  const double start = emscripten_get_now();
  const bool goesOn = (*frame)();
  kestroFramePlayed(emscripten_get_now() - start);
  if (goesOn) return;
  emscripten_cancel_main_loop();
  delete frame;
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
  // Owned by the browser's loop until the last frame; 0 frames a second follows the
  // display's refresh (requestAnimationFrame), which also stops in a hidden tab.
  auto* state = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(runOneFrame, state, 0, 0);
}

bool frameLoopPacesItself() {
  return true;
}

}  // namespace engine
