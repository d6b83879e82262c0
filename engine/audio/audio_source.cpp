/*
 * Forwards a scene object's sound calls to the AudioMixer service, passing the source itself to
 * say whose sounds are meant. Starting a sound requires the mixer; stopping and querying accept
 * that none is installed and then do nothing or report silence. The source itself remembers only
 * whether it was enabled before.
 */
#include "engine/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace engine {

AudioMixer* AudioSource::mixerIfInstalled() const {
  return engine().service<AudioMixer>();
}

AudioMixer& AudioSource::mixer() const {
  return require(mixerIfInstalled(), "audio mixer (install the audio room with installAudio)");
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  mixer().startClip(*this, clip.asset);
}

void AudioSource::stop() {
  if (AudioMixer* m = mixerIfInstalled()) m->stopSource(*this);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  // The mixer gets a shared pointer, so the clip must already be owned by a shared_ptr; for any
  // other object shared_from_this throws std::bad_weak_ptr.
  mixer().startOneShot(*this, oneShot.shared_from_this(), volumeScale);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  if (oneShot) playOneShot(*oneShot.asset, volumeScale);
}

bool AudioSource::isPlaying() const {
  const AudioMixer* m = mixerIfInstalled();
  return m && m->isClipPlaying(*this);
}

double AudioSource::time() const {
  const AudioMixer* m = mixerIfInstalled();
  return m ? m->clipTime(*this) : 0.0;
}

void AudioSource::describe(nlohmann::json& out) const {
  const AudioMixer* m = mixerIfInstalled();
  const AudioClip* playing = m ? m->playingClip(*this) : nullptr;
  out["playing"] = playing != nullptr;
  // With nothing playing, the assigned clip's name is still shown, so read "playing" to tell the
  // two cases apart.
  if (const AudioClip* shown = playing ? playing : clip.get()) {
    out["clip"] = shown->name();
  } else {
    out["clip"] = nullptr;
  }
  out["time"] = time();
}

void AudioSource::onEnable() {
  if (awoken_) return;
  // Never reset, so enabling the source again does not restart its clip.
  awoken_ = true;
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

}  // namespace engine
