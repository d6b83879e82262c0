#include "engine/render/frame_meter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Ticks kFrame = kTicksPerSecond / 60;

TEST(FrameMeter, SumsUpEachSecondOfFramesPresentedAndSkippedWithTheirCpuTime) {
  FrameMeter meter;
  std::optional<std::string> line;
  int frame = 0;
  // 60 frames a second of which one in four is presented; 3 ms of CPU each frame.
  for (; frame <= 60 && !line; ++frame) {
    line = meter.count(frame % 4 == 0, frame * kFrame, frame * 0.003);
  }
  ASSERT_TRUE(line);
  EXPECT_EQ(frame, 61);  // the frame at 1 s closes the period
  EXPECT_EQ(*line,
            "frames in 1.00 s: 16 presented, 45 skipped; 11.25 ms of CPU per presented frame "
            "(18% of one core)");
  // The next period counts afresh.
  for (; frame < 120; ++frame) EXPECT_FALSE(meter.count(true, frame * kFrame, frame * 0.003));
  line = meter.count(true, 120 * kFrame, 120 * 0.003);
  ASSERT_TRUE(line);
  EXPECT_NE(line->find(": 60 presented, 0 skipped; 3.00 ms"), std::string::npos) << *line;
}

}  // namespace
}  // namespace engine
