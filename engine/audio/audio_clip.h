#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A decoded sound: a name, a sample rate and interleaved float PCM frames (mono or
/// stereo) in -1..1. Clips are immutable and always shared: loaded clips live in the
/// asset cache for the whole run, voices that play a clip keep it alive until they end.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  /// A clip from interleaved samples; throws std::invalid_argument unless sampleRate > 0,
  /// channels is 1 or 2 and the samples hold whole frames.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                std::vector<float> samples);

  AudioClip(Passkey, std::string name, int sampleRate, int channels, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The last segment of the resource path it was loaded from, without extension.
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// Interleaved: frame i, channel c is samples()[i * channels() + c].
  std::span<const float> samples() const { return samples_; }
  double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
