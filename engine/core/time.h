#pragma once

#include <cstdint>

namespace engine {

/// Game time counts in whole ticks of 1/9,000,000 s. The usual frame steps (1/60, 1/50,
/// 1/30, 1/144 s), the physics step (0.02 s) and every whole microsecond are whole numbers
/// of ticks, so summing frames and comparing deadlines is exact: 480 frames of 1/60 s are
/// 8 s, not a hair less.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 9'000'000;

/// The nearest tick; negative and non-finite seconds give 0, huge ones the largest span.
Ticks ticksFromSeconds(double seconds);
/// A float stands for the shortest decimal that reads back as it (0.3f is 0.3 s, 5.9f is
/// 5.9 s), not for its binary value a few parts in 10^8 away.
Ticks ticksFromSeconds(float seconds);
inline double secondsFromTicks(Ticks ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

/// The game's view of time for the current frame. Owned by the engine, advanced once per
/// frame from its clock; game time is never reset by scene loads. The first frame starts at
/// 0 and each frame starts where the one before it ended, so on a fixed step frame n (from
/// 0) starts at exactly n x step.
class Time {
 public:
  static constexpr float kFixedStepSeconds = 0.02f;
  static constexpr Ticks kFixedStepTicks = kTicksPerSecond / 50;

  /// Seconds of game time at the start of this frame.
  double time() const { return secondsFromTicks(ticks_); }
  /// Game time at the start of this frame, exact.
  Ticks ticks() const { return ticks_; }
  /// Seconds this frame covers; never zero.
  float deltaTime() const { return deltaTime_; }
  /// Ticks this frame covers: the next frame starts at ticks() + deltaTicks().
  Ticks deltaTicks() const { return deltaTicks_; }
  /// Where the coming frame starts: 0 before the first frame.
  Ticks nextFrameTicks() const { return frameCount_ == 0 ? 0 : ticks_ + deltaTicks_; }
  float fixedDeltaTime() const { return kFixedStepSeconds; }
  /// Game time of the physics step being run, or of the last one: the end of the span it
  /// simulates.
  double fixedTime() const { return secondsFromTicks(fixedSteps_ * kFixedStepTicks); }
  std::uint64_t frameCount() const { return frameCount_; }

  // Advanced by the engine only.
  void beginFrame(Ticks frameTicks) {
    if (frameCount_ > 0) ticks_ += deltaTicks_;
    ++frameCount_;
    deltaTicks_ = frameTicks > 0 ? frameTicks : 1;
    deltaTime_ = static_cast<float>(secondsFromTicks(deltaTicks_));
  }
  /// True (and advances fixed time) while another physics step fits in the time up to the
  /// end of this frame.
  bool takeFixedStep() {
    if ((fixedSteps_ + 1) * kFixedStepTicks > ticks_ + deltaTicks_) return false;
    ++fixedSteps_;
    return true;
  }

 private:
  Ticks ticks_ = 0;
  Ticks deltaTicks_ = kTicksPerSecond / 60;
  float deltaTime_ = 1.0f / 60.0f;
  Ticks fixedSteps_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
