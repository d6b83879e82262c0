#pragma once

#include <chrono>

#include "engine/core/time.h"

namespace engine {

/// Where frame times come from. The engine asks once per frame for the span the frame
/// covers; nothing else in the game reads a clock.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Ticks the coming frame covers; always greater than zero.
  virtual Ticks nextFrameTicks() = 0;
};

/// Advances by an exact step every frame: tests and headless runs say "after 8 s" and
/// mean it to the frame. The step is kept to the nearest tick (exact for the usual rates).
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double stepSeconds = 1.0 / 60.0);
  Ticks nextFrameTicks() override { return stepTicks_; }
  double stepSeconds() const { return secondsFromTicks(stepTicks_); }

 private:
  Ticks stepTicks_;
};

/// The real clock of the window build; long stalls (a debugger, a dragged window) are
/// clamped so that the game does not jump.
class WallClock final : public Clock {
 public:
  Ticks nextFrameTicks() override;

 private:
  using Steady = std::chrono::steady_clock;
  Steady::time_point last_{};
  bool started_ = false;
};

}  // namespace engine
