#pragma once

#include <cstdint>

namespace engine {

/// The game's view of time for the current frame. Owned by the engine, advanced once per
/// frame from its clock; game time is never reset by scene loads.
class Time {
 public:
  static constexpr float kFixedStepSeconds = 0.02f;
  // Fixed time counts in double so that 50 steps make exactly one second.
  static constexpr double kFixedStepExact = 0.02;

  /// Seconds of game time at the start of this frame.
  double time() const { return time_; }
  /// Seconds this frame covers; never zero.
  float deltaTime() const { return deltaTime_; }
  float fixedDeltaTime() const { return kFixedStepSeconds; }
  /// Game time of the physics step being run, or of the last one.
  double fixedTime() const { return fixedTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  // Advanced by the engine only.
  void beginFrame(double frameSeconds) {
    ++frameCount_;
    elapsedTicks_ += frameSeconds;
    time_ = elapsedTicks_;
    deltaTime_ = static_cast<float>(frameSeconds);
  }
  /// True (and advances fixed time) while another physics step is due this frame.
  bool takeFixedStep() {
    // A small tolerance keeps 0.02 s steps aligned with exact frame steps such as 1/50 s.
    if (fixedTime_ + kFixedStepExact <= time_ + 1e-9) {
      ++fixedSteps_;
      fixedTime_ = static_cast<double>(fixedSteps_) * kFixedStepExact;
      return true;
    }
    return false;
  }

 private:
  double time_ = 0;
  double elapsedTicks_ = 0;
  float deltaTime_ = 1.0f / 60.0f;
  double fixedTime_ = 0;
  std::uint64_t fixedSteps_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
