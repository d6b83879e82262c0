/*
 * Checks raw samples and turns them into shared, immutable clips. The checks come first because
 * the clip's own accessors divide by the channel count and sample rate without testing them again.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples) {
  if (sampleRate <= 0) {
    throw std::invalid_argument("audio clip \"" + name + "\": sample rate " +
                                std::to_string(sampleRate) + " must be positive");
  }
  if (channels != 1 && channels != 2) {
    throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(channels) +
                                " channels; only mono and stereo clips are played");
  }
  // Only stereo can fail here, for example with 5 samples. An empty vector passes and gives a clip
  // of 0 frames.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(samples.size()) +
                                " samples do not make whole stereo frames");
  }
  // make_shared needs a public constructor; the private Passkey still keeps outside code from
  // calling it directly.
  return std::make_shared<AudioClip>(Passkey{}, std::move(name), sampleRate, channels,
                                     std::move(samples));
}

AudioClip::AudioClip(Passkey, std::string name, int sampleRate, int channels,
                     std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {}

}  // namespace engine
