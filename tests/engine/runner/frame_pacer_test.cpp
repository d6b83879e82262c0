#include "engine/runner/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Frames ending at the given moments (seconds) wait as listed, at 50 frames a second.
TEST(FramePacer, WaitsUntilTheNextFrameIsDueAndNeverHurriesToCatchUp) {
  struct Frame {
    double endsAt;
    double waits;
  };
  const Frame frames[] = {
      {10.000, 0.020},  // the first: a whole period
      {10.025, 0.015},  // on time: the rest of its period
      {10.041, 0.019},  // due at 10.060
      {10.100, 0.000},  // 20 ms late: the next starts at once...
      {10.105, 0.015},  // ...and the schedule moved to 10.100 + 0.020
  };
  FramePacer pacer(50);
  for (const Frame& f : frames) {
    EXPECT_NEAR(pacer.waitAfterFrame(f.endsAt), f.waits, 1e-9) << f.endsAt;
  }
}

TEST(FramePacer, ZeroFramesASecondNeverWaits) {
  FramePacer pacer(0);
  EXPECT_EQ(pacer.periodSeconds(), 0);
  for (double t : {0.0, 0.001, 0.002}) EXPECT_EQ(pacer.waitAfterFrame(t), 0);
}

}  // namespace
}  // namespace engine
