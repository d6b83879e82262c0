#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"

namespace engine {

class AudioSource;

/// Every sound that is playing: each audio source's own clip voice and its one-shot voices,
/// each with a position in frames of its clip. Positions move with game time only
/// (advance), never with the output device, so "the clip has ended" holds to the frame.
/// A voice reads loop, volume, pitch and mute from its source each time, and ends when the
/// source is gone, disabled or being destroyed. Owned by the engine as a service; main
/// thread only.
class AudioMixer {
 public:
  /// Lowest pitch a voice plays at; lower and non-numeric pitches are raised to it.
  static constexpr float kMinPitch = 0.01f;
  /// A clip counts as ended once less than this much of it is left, so that frame times
  /// that add up to the clip's length end it in that frame despite rounding.
  static constexpr double kEndToleranceSeconds = 1e-6;

  /// Plays clip as source's own clip from its start, replacing the clip voice it had.
  /// An empty clip only ends that voice.
  void startClip(AudioSource& source, std::shared_ptr<const AudioClip> clip);
  /// Adds a one-shot voice on source; it overlaps everything else the source plays.
  void startOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
  /// Ends source's clip voice and its one-shots.
  void stopSource(const AudioSource& source);

  bool isClipPlaying(const AudioSource& source) const;
  /// Seconds into the source's clip voice; 0 when it plays none.
  double clipTime(const AudioSource& source) const;
  /// The clip source's own voice plays, or null.
  const AudioClip* playingClip(const AudioSource& source) const;
  std::size_t voiceCount() const { return voices_.size(); }
  std::size_t voiceCount(const AudioSource& source) const;
  /// The clips of source's one-shots that still play, oldest first.
  std::vector<const AudioClip*> oneShotClips(const AudioSource& source) const;

  /// Moves every voice on by seconds of game time times its source's pitch; ends
  /// non-looping voices whose clip is over and voices whose source can no longer play.
  void advance(double seconds);
  /// Writes frames of interleaved stereo (2 * frames floats) at sampleRate: the sum of
  /// every voice from its current position, resampled by linear interpolation for pitch
  /// and sample rate. Positions do not move; the sum is not clipped.
  void mix(float* out, int frames, int sampleRate) const;

 private:
  struct Voice {
    Handle<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // frames of the clip
    float volumeScale = 1;
    bool oneShot = false;
  };
  const Voice* clipVoice(const AudioSource& source) const;

  std::vector<Voice> voices_;
};

}  // namespace engine
