#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// Where frame times come from. The engine asks once per frame for the time since the
/// previous frame; nothing else in the game reads a clock.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds the coming frame covers; always greater than zero.
  virtual double nextFrameSeconds() = 0;
};

/// Advances by an exact step every frame: tests and headless runs say "after 8 s" and
/// mean it to the frame.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double stepSeconds = 1.0 / 60.0) : step_(stepSeconds) {}
  double nextFrameSeconds() override { return step_; }
  double stepSeconds() const { return step_; }

 private:
  double step_;
};

/// The real clock of the window build; long stalls (a debugger, a dragged window) are
/// clamped so that the game does not jump.
class WallClock final : public Clock {
 public:
  double nextFrameSeconds() override;

 private:
  using Steady = std::chrono::steady_clock;
  Steady::time_point last_{};
  bool started_ = false;
};

}  // namespace engine
