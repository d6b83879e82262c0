/*
 * Checks a ring buffer of stereo frames by writing numbered frames and comparing what comes back.
 * Each test builds its own ring, and frames() makes both the input and the expected output, so a
 * lost, repeated or misplaced sample shows as a mismatch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_ring_buffer.h"

using engine::AudioRingBuffer;

namespace {
// Returns two samples per frame, first + i and its negative, so that swapped channels show up.
std::vector<float> frames(float first, std::size_t count) {
  std::vector<float> out;
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(first + static_cast<float>(i));
    out.push_back(-(first + static_cast<float>(i)));
  }
  return out;
}
}  // namespace

TEST(AudioRingBuffer, RoundsItsCapacityUpToAPowerOfTwo) {
  EXPECT_EQ(AudioRingBuffer(100).capacityFrames(), 128u);
  EXPECT_EQ(AudioRingBuffer(128).capacityFrames(), 128u);
}

TEST(AudioRingBuffer, HandsOverFramesInOrderAcrossTheWrap) {
  AudioRingBuffer ring(8);
  std::vector<float> out(2 * 8);
  ASSERT_EQ(ring.write(frames(0, 6).data(), 6), 6u);
  ASSERT_EQ(ring.read(out.data(), 5), 5u);
  ASSERT_EQ(ring.write(frames(6, 6).data(), 6), 6u);  // wraps past the end
  // 6 - 5 + 6 = 7 frames are left, numbered 5 to 11.
  EXPECT_EQ(ring.availableFrames(), 7u);
  ASSERT_EQ(ring.read(out.data(), 8), 7u);
  out.resize(2 * 7);
  EXPECT_EQ(out, frames(5, 7));
}

TEST(AudioRingBuffer, AFullQueueTakesOnlyWhatFits) {
  AudioRingBuffer ring(4);
  EXPECT_EQ(ring.write(frames(0, 6).data(), 6), 4u);
  EXPECT_EQ(ring.write(frames(0, 1).data(), 1), 0u);
  std::vector<float> out(2 * 4);
  EXPECT_EQ(ring.read(out.data(), 4), 4u);
  EXPECT_EQ(out, frames(0, 4));
}

TEST(AudioRingBuffer, SkipDropsTheOldestFrames) {
  AudioRingBuffer ring(8);
  ring.write(frames(0, 6).data(), 6);
  ring.skip(4);
  std::vector<float> out(2 * 2);
  EXPECT_EQ(ring.read(out.data(), 8), 2u);
  EXPECT_EQ(out, frames(4, 2));
  ring.skip(10);
  EXPECT_EQ(ring.availableFrames(), 0u);
}
