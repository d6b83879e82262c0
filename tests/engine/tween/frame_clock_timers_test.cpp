/*
 * Starts a routine wait, a scheduled call and a tween in the same frame and with the same length,
 * then checks that all three end in the same later frame. Each case builds its own engine on a
 * simulated clock with a fixed frame length, so the expected end is a plain frame count. The
 * component records end frames while the engine runs, and the test reads them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace engine {
namespace {

constexpr std::uint64_t kStartFrame = 5;

/// Starts a timed sequence, a scheduled call and a tween of the same length in the update
/// of one frame, and notes the frame each of them ends in.
class Timers : public Component {
 public:
  float seconds = 0;
  // Zero stands for "never ended". It can't pass by accident, because the smallest expected frame
  // is 6.
  std::uint64_t routineEnded = 0;
  std::uint64_t callRan = 0;
  std::uint64_t tweenCompleted = 0;

  void onUpdate() override {
    // The update runs every frame, so this guard makes the three timers start once and together.
    if (frame() != kStartFrame) return;
    startRoutine("wait", waitThenNote());
    invoke("call", seconds, [this] { callRan = frame(); });
    engine()
        .service<TweenEngine>()
        ->moveAxisTo(object().transform(), Axis::X, 1.0f, seconds)
        .onComplete([this] { tweenCompleted = frame(); });
  }

 private:
  std::uint64_t frame() { return engine().time().frameCount(); }
  Routine waitThenNote() {
    co_await waitSeconds(seconds);
    routineEnded = frame();
  }
};

struct TimerCase {
  const char* name;
  double frameSeconds;
  float seconds;
  std::uint64_t framesLater;
};

class TimersOnTheFrameClock : public testing::TestWithParam<TimerCase> {};

TEST_P(TimersOnTheFrameClock, EndInTheFirstFrameWhoseTimeReachesTheirEnd) {
  const TimerCase& c = GetParam();
  EngineDesc desc;
  desc.clock = std::make_unique<SimulatedClock>(c.frameSeconds);
  Engine e(std::move(desc));
  // The component looks the tween engine up as a service, so it has to be installed before the
  // frames run.
  ensureTweens(e);
  auto* timers = e.createObject("Timers")->addComponent<Timers>();
  // Setting the length after adding the component is early enough, because it is first read in the
  // update of the start frame.
  timers->seconds = c.seconds;
  // Three frames beyond the expected end let a late timer record its wrong frame rather than stay
  // at zero.
  e.runFrames(static_cast<int>(kStartFrame + c.framesLater) + 3);
  const std::uint64_t expected = kStartFrame + c.framesLater;
  EXPECT_EQ(timers->routineEnded, expected);
  EXPECT_EQ(timers->callRan, expected);
  EXPECT_EQ(timers->tweenCompleted, expected);
}

// As a float, 0.3 is slightly more than 18/60, yet it must end after 18 frames and not 19. A
// length of 0.31 s is 18.6 frames and ends on the 19th, and 0.001 s still takes one whole frame.
INSTANTIATE_TEST_SUITE_P(
    FrameClock, TimersOnTheFrameClock,
    testing::Values(TimerCase{"PointThreeSecondsAtSixtyIsEighteenFrames", 1.0 / 60, 0.3f, 18},
                    TimerCase{"EightSecondsAtSixty", 1.0 / 60, 8.0f, 480},
                    TimerCase{"FivePointNineSecondsAtSixty", 1.0 / 60, 5.9f, 354},
                    TimerCase{"BetweenTwoFramesEndsOnTheLater", 1.0 / 60, 0.31f, 19},
                    TimerCase{"ATenthAtThirty", 1.0 / 30, 0.1f, 3},
                    TimerCase{"OnePhysicsStepAtFifty", 1.0 / 50, 0.02f, 1},
                    TimerCase{"LessThanAFrame", 1.0 / 60, 0.001f, 1}),
    [](const testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
