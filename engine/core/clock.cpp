/*
 * Produces the ticks each frame covers, either a fixed step of at least one tick or the measured
 * time since the previous call. The first measured frame has nothing to compare with and counts as
 * a sixtieth of a second.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace engine {
namespace {
constexpr Ticks kMinFrameTicks = kTicksPerSecond / 10000;
constexpr Ticks kMaxFrameTicks = kTicksPerSecond / 10;
constexpr Ticks kFirstFrameTicks = kTicksPerSecond / 60;
}  // namespace

SimulatedClock::SimulatedClock(double stepSeconds)
    : stepTicks_(std::max<Ticks>(1, ticksFromSeconds(stepSeconds))) {}

Ticks WallClock::nextFrameTicks() {
  const auto now = Steady::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return kFirstFrameTicks;
  }
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_);
  // Moves on even when the span is clamped below, so the time cut from a stall is dropped, not
  // carried over.
  last_ = now;
  // 9 ticks a microsecond.
  const Ticks ticks = nanoseconds.count() * (kTicksPerSecond / 1'000'000) / 1000;
  return std::clamp(ticks, kMinFrameTicks, kMaxFrameTicks);
}

}  // namespace engine
