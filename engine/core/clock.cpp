#include "engine/core/clock.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kMinFrameSeconds = 1e-4;
constexpr double kMaxFrameSeconds = 1.0 / 10.0;
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
}  // namespace

double WallClock::nextFrameSeconds() {
  const auto now = Steady::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return kFirstFrameSeconds;
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::clamp(seconds, kMinFrameSeconds, kMaxFrameSeconds);
}

}  // namespace engine
