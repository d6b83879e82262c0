/*
 * Sleeps one interval before each poll, blocking the caller until poll returns false.
 */
#include "engine/core/background.h"

#include <thread>

namespace engine {

void pollBetweenFrames(std::function<bool()> poll, std::chrono::milliseconds interval) {
  do {
    std::this_thread::sleep_for(interval);
  } while (poll());
}

}  // namespace engine
