#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_ring_buffer.h"
#include "engine/core/log.h"

namespace engine {

class AudioMixer;

/// How the output device is opened.
struct AudioDeviceDesc {
  int sampleRate = 48000;
  /// Frames the device asks for per callback.
  int callbackFrames = 512;
  /// Sound queued ahead of the device before it starts (and after a gap): absorbs uneven
  /// frame times without gaps.
  double latencySeconds = 0.05;
  /// Beyond this much queued sound the oldest is dropped, so sound stays in step with the
  /// game when game time runs ahead of the device.
  double maxLatencySeconds = 0.2;
};

/// The sound card, through SDL2 audio: 48 kHz stereo float. The game thread feeds it once
/// per frame with that frame's worth of mixed sound; the device's own thread only takes
/// from a lock-free queue and plays silence when it runs dry. When no device can be
/// opened the failure is logged once and feeding does nothing: the game runs silent.
class AudioDevice {
 public:
  AudioDevice(Log& log, AudioDeviceDesc desc = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return desc_.sampleRate; }
  /// Main thread: mixes seconds of output from the mixer's current positions and queues it.
  void feed(const AudioMixer& mixer, double seconds);
  /// Stops or restarts the device's playback; what is queued waits, so sound goes on
  /// where it stood.
  void setPaused(bool paused);
  /// Frames queued and not yet taken by the device.
  std::size_t queuedFrames() const { return ring_.availableFrames(); }

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  void fill(float* out, std::size_t frames);  // the device's thread

  AudioDeviceDesc desc_;
  std::uint32_t device_ = 0;
  bool subsystemStarted_ = false;
  AudioRingBuffer ring_;
  std::vector<float> scratch_;
  double owedFrames_ = 0;
  bool priming_ = true;  // touched by the device's thread only
};

}  // namespace engine
