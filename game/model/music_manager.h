#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

/// The app-wide background music. It lives on an object that also carries an AudioSource,
/// persists from the first scene that holds it (later copies remove themselves, never
/// heard), plays the source's own clip or one of `tracks`, fades in and out frame by frame,
/// and keeps the switch "music_model_config" (1 on, the default; 0 off) across runs.
/// A new Play or Stop ends a fade that is running: the last call wins, and Play during a
/// fade-out fades the music back in.
class MusicManager : public engine::Component {
 public:
  static constexpr const char* kMusicSetting = "music_model_config";
  inline static engine::Handle<MusicManager> instance;

  /// Extra tracks, addressed by index; index tracks.size() is the default track.
  std::vector<engine::AssetRef<engine::AudioClip>> tracks;

  void Play(float fadeDuration);
  void Stop(float fadeDuration);
  void setVolume(float volume);
  void playDefaultTrack(float fadeDuration);
  /// Any index of at least tracks.size() plays the default track; a negative index is logged
  /// and ignored.
  void playTrack(int index, float fadeDuration);
  int totalTracks() const { return static_cast<int>(tracks.size()) + 1; }
  void mute(bool active);
  /// Stores the switch, enables or disables the source, and when enabling starts the music
  /// unless it already plays.
  void enabled(bool isEnabled);
  bool isEnabled() const;

  /// The volume fades return to.
  float musicVolume() const { return volume_; }
  bool isFading() const;

 protected:
  void onCreate() override;

 private:
  engine::Routine fadeIn(float duration, float from, float to);
  engine::Routine fadeOut(float duration);
  /// Ends a running fade; true when one was running.
  bool endFade();
  /// The source, or null after logging that `operation` needs one.
  engine::AudioSource* source(const char* operation) const;

  engine::AssetRef<engine::AudioClip> defaultTrack_;
  engine::Handle<engine::AudioSource> sound_;
  float volume_ = 1.0f;
  bool fadingOut_ = false;
};

}  // namespace game
