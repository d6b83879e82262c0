/*
 * Passes interleaved stereo float frames from a writing thread to a reading thread through a
 * power-of-two array. The shared state is two 64-bit counts of frames ever written and ever read:
 * write alone stores written_, while read and skip store read_. Their difference is the fill
 * level, and masking a count gives its slot. Samples are copied before the count that announces
 * them is stored with release order, which the other side's acquire load pairs with.
 */
#include "engine/audio/audio_ring_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

// Asking for 1000 frames gives 1024, so 2048 floats and a mask of 1023. The mask is computed from
// data_, which must therefore stay declared before it.
AudioRingBuffer::AudioRingBuffer(std::size_t capacityFrames)
    : data_(2 * std::bit_ceil(std::max<std::size_t>(capacityFrames, 2))),
      mask_(data_.size() / 2 - 1) {}

std::size_t AudioRingBuffer::availableFrames() const {
  return static_cast<std::size_t>(written_.load(std::memory_order_acquire) -
                                  read_.load(std::memory_order_acquire));
}

std::size_t AudioRingBuffer::write(const float* stereo, std::size_t frames) {
  const std::uint64_t w = written_.load(std::memory_order_relaxed);
  const std::uint64_t r = read_.load(std::memory_order_acquire);
  const std::size_t room = capacityFrames() - static_cast<std::size_t>(w - r);
  const std::size_t n = std::min(frames, room);
  const std::size_t start = static_cast<std::size_t>(w) & mask_;
  // The copy splits where the array ends: with capacity 8, start 6 and n 5, two frames fill slots
  // 6 and 7 and three go to slot 0 onwards.
  const std::size_t first = std::min(n, capacityFrames() - start);
  std::memcpy(data_.data() + 2 * start, stereo, first * 2 * sizeof(float));
  std::memcpy(data_.data(), stereo + 2 * first, (n - first) * 2 * sizeof(float));
  written_.store(w + n, std::memory_order_release);
  return n;
}

std::size_t AudioRingBuffer::read(float* stereo, std::size_t frames) {
  const std::uint64_t r = read_.load(std::memory_order_relaxed);
  const std::uint64_t w = written_.load(std::memory_order_acquire);
  const std::size_t n = std::min(frames, static_cast<std::size_t>(w - r));
  const std::size_t start = static_cast<std::size_t>(r) & mask_;
  const std::size_t first = std::min(n, capacityFrames() - start);
  std::memcpy(stereo, data_.data() + 2 * start, first * 2 * sizeof(float));
  std::memcpy(stereo + 2 * first, data_.data(), (n - first) * 2 * sizeof(float));
  read_.store(r + n, std::memory_order_release);
  return n;
}

void AudioRingBuffer::skip(std::size_t frames) {
  const std::uint64_t r = read_.load(std::memory_order_relaxed);
  const std::uint64_t w = written_.load(std::memory_order_acquire);
  const std::size_t n = std::min(frames, static_cast<std::size_t>(w - r));
  read_.store(r + n, std::memory_order_release);
}

}  // namespace engine
