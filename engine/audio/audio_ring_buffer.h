#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A lock-free queue of interleaved stereo frames between one producer thread (the game)
/// and one consumer thread (the audio callback). Neither side ever blocks or allocates.
class AudioRingBuffer {
 public:
  /// Room for at least capacityFrames frames (rounded up to a power of two).
  explicit AudioRingBuffer(std::size_t capacityFrames);

  std::size_t capacityFrames() const { return mask_ + 1; }
  /// Frames queued and not yet read; exact on either side, a snapshot elsewhere.
  std::size_t availableFrames() const;

  /// Producer: queues as many of the frames as fit; returns how many did.
  std::size_t write(const float* stereo, std::size_t frames);
  /// Consumer: takes up to frames frames into stereo; returns how many it took.
  std::size_t read(float* stereo, std::size_t frames);
  /// Consumer: drops the oldest frames.
  void skip(std::size_t frames);

 private:
  std::vector<float> data_;
  std::size_t mask_;
  alignas(64) std::atomic<std::uint64_t> written_{0};
  alignas(64) std::atomic<std::uint64_t> read_{0};
};

}  // namespace engine
