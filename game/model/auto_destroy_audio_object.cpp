/*
 * Plays one clip on its own object and destroys that object when the source stops. The source is
 * added on creation, so the clip can be set and played from then on.
 */
#include "game/model/auto_destroy_audio_object.h"

#include "engine/core/engine.h"

namespace game {

void AutoDestroyAudioObject::onCreate() {
  audioSource = object().addComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
}

void AutoDestroyAudioObject::setAudioSource(const engine::AssetRef<engine::AudioClip>& audioClip) {
  if (!audioSource) return;
  audioSource->clip = audioClip;
  object().setName(audioClip ? audioClip->name() : "none");
}

void AutoDestroyAudioObject::Play() {
  if (!audioSource) return;
  audioSource->play();
  isPlay = true;
}

void AutoDestroyAudioObject::onUpdate() {
  // The flag keeps the object alive before Play, when the source is not playing either. A source
  // that has disappeared after Play also ends the object.
  if (isPlay && (!audioSource || !audioSource->isPlaying())) engine().destroy(object());
}

}  // namespace game
