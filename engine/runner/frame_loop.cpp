/*
 * Desktop frame loop: calls frame back to back, without waiting.
 */
#include "engine/runner/frame_loop.h"

namespace engine {

void runFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool frameLoopPacesItself() {
  return false;
}

}  // namespace engine
