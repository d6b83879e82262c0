#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;

/// Plays sounds from a scene object: its own clip (play, stop, loop) and any number of
/// overlapping one-shots. Playback follows game time: the position moves by frame time
/// times pitch, so isPlaying turns false in the frame the clip's length is reached.
/// Disabling the source, deactivating or destroying its object silences it at once.
/// Needs installAudio.
class AudioSource : public Component {
 public:
  /// What play() plays; changing it leaves a clip already playing as it is.
  AssetRef<AudioClip> clip;
  bool loop = false;
  /// 0..1; values outside are clamped when mixed.
  float volume = 1.0f;
  /// Speed and pitch together; 1 is as recorded, 2 an octave up and half as long.
  float pitch = 1.0f;
  bool mute = false;
  /// Plays clip when the source is enabled on an active object for the first time.
  bool playOnAwake = true;

  /// Plays clip from its start, replacing what this source's clip played (one-shots go
  /// on). Nothing plays on a disabled source, an inactive object or without a clip.
  void play();
  /// Ends this source's clip and its one-shots.
  void stop();
  /// Plays clip once over whatever else this source plays, at volume times volumeScale
  /// and at this source's pitch. Nothing plays on a disabled source or inactive object.
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  /// The same for a clip reference; an empty one plays nothing.
  void playOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1.0f);
  /// True from play() (same frame) until the clip ends, stop() or disabling; loops stay true.
  /// One-shots do not count.
  bool isPlaying() const;
  /// Seconds into the clip that is playing; 0 when none plays.
  double time() const;

  /// {"playing": bool, "clip": name or null, "time": seconds}.
  void describe(nlohmann::json& out) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioMixer& mixer() const;
  AudioMixer* mixerIfInstalled() const;

  bool awoken_ = false;
};

}  // namespace engine
