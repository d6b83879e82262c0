/*
 * Tests that simulated time, physics steps and float-to-tick conversion do not drift. The engine
 * tests build an Engine on a SimulatedClock with a chosen frame length, run a number of frames and
 * compare times with exact equality, so even one rounding step of error fails. The parameterised
 * suites take their inputs and expected counts from the tables below them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

std::unique_ptr<Engine> engineAt(double stepSeconds) {
  EngineDesc desc;
  desc.clock = std::make_unique<SimulatedClock>(stepSeconds);
  return std::make_unique<Engine>(std::move(desc));
}

class StepCounter : public Component {
 public:
  long long steps = 0;
  void onPhysicsStep() override { ++steps; }
};

}  // namespace

TEST(FrameClock, TheFirstFrameStartsAtZeroAndFrameNAtExactlyNSteps) {
  auto e = engineAt(1.0 / 60);
  e->step();
  EXPECT_EQ(e->time().time(), 0.0);
  EXPECT_EQ(e->time().frameCount(), 1u);
  // One frame has already run at time 0, so 6000 more end on the frame at 6000 / 60 = 100 s.
  e->runFrames(6000);
  // A running sum of 1/60 would read 99.99999999999561 here.
  EXPECT_EQ(e->time().time(), 100.0);
  e->runFrames(480);
  EXPECT_EQ(e->time().time(), 108.0);
}

TEST(FrameClock, RunForEndsOnTheFrameWhoseTimeReachesTheSpan) {
  auto e = engineAt(1.0 / 60);
  e->runFor(8.0);
  EXPECT_EQ(e->time().time(), 8.0);
  EXPECT_EQ(e->time().frameCount(), 481u) << "the frame at 0 and 480 more";
  // 0.3 s is 18 frames of 1/60 s, so the count goes from 481 to 499.
  e->runFor(0.3);
  EXPECT_EQ(e->time().time(), 8.3);
  EXPECT_EQ(e->time().frameCount(), 499u);
}

struct FixedStepCase {
  const char* name;
  double frameSeconds;
  int frames;
  long long physicsSteps;  // every 0.02 s span that has ended by the end of the last frame
};

class FixedSteps : public testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, CountEveryTwentyMillisecondsWithoutDrift) {
  const FixedStepCase& c = GetParam();
  auto e = engineAt(c.frameSeconds);
  auto* counter = e->createObject("Counter")->addComponent<StepCounter>();
  e->runFrames(c.frames);
  EXPECT_EQ(counter->steps, c.physicsSteps);
  EXPECT_EQ(e->time().fixedTime(), static_cast<double>(c.physicsSteps) * 0.02);
}

// The count is the run's length divided by 0.02 s, rounded down. 30001 frames at 1/30 s last
// 1000.033 s, which holds 50001 whole spans; one frame at 1/60 s is 0.0167 s and holds none, two
// are 0.0333 s and hold one.
INSTANTIATE_TEST_SUITE_P(
    FrameClock, FixedSteps,
    testing::Values(FixedStepCase{"SixtyFramesASecondForTenMinutes", 1.0 / 60, 36000, 30000},
                    FixedStepCase{"FiftyFramesASecondIsOneStepAFrame", 1.0 / 50, 36000, 36000},
                    FixedStepCase{"ThirtyFramesASecond", 1.0 / 30, 30001, 50001},
                    FixedStepCase{"OneFrameAtSixtyIsNotYetAStep", 1.0 / 60, 1, 0},
                    FixedStepCase{"TwoFramesAtSixtyEndOneStep", 1.0 / 60, 2, 1}),
    [](const testing::TestParamInfo<FixedStepCase>& info) { return info.param.name; });

struct TicksCase {
  const char* name;
  float seconds;
  Ticks ticks;
};

class FloatSeconds : public testing::TestWithParam<TicksCase> {};

TEST_P(FloatSeconds, CountAsTheDecimalTheyWereWrittenAs) {
  EXPECT_EQ(ticksFromSeconds(GetParam().seconds), GetParam().ticks);
}

// None of 0.3f, 5.9f and 1.0f / 60.0f is exact in binary, yet each must give the exact tick count:
// 0.3 s is 18 sixtieths and 5.9 s is 354. Negative and NaN inputs give zero ticks.
INSTANTIATE_TEST_SUITE_P(
    FrameClock, FloatSeconds,
    testing::Values(TicksCase{"PointThree", 0.3f, 18 * kTicksPerSecond / 60},
                    // 5.9f is 5.9000000954 s, more than half a tick above 5.9 s.
                    TicksCase{"FivePointNine", 5.9f, 354 * kTicksPerSecond / 60},
                    TicksCase{"OneSixtieth", 1.0f / 60.0f, kTicksPerSecond / 60},
                    TicksCase{"Negative", -1.0f, 0},
                    TicksCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<TicksCase>& info) { return info.param.name; });
