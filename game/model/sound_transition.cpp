/*
 * Plays one clip on an AudioSource added at run time, marks the object persistent when it starts,
 * and destroys the object afterwards.
 */
#include "game/model/sound_transition.h"

#include "engine/core/engine.h"

namespace game {

void SoundTransition::onStart() {
  isInit = false;
  if (sound) {
    soundSource = object().addComponent<engine::AudioSource>();
    soundSource->playOnAwake = false;
    soundSource->clip = sound;
  }
}

void SoundTransition::setSound(const engine::AssetRef<engine::AudioClip>& clip) {
  soundSource = object().addComponent<engine::AudioSource>();
  soundSource->playOnAwake = false;
  soundSource->clip = clip;
  sound = clip;
}

void SoundTransition::playSound() {
  if (!sound || !soundSource) return;
  soundSource->play();
  isInit = true;
  object().markPersistent();
}

void SoundTransition::onUpdate() {
  // isInit keeps the object alive until playSound has run; before that a silent source does not
  // mean the end.
  if (sound && isInit && (!soundSource || !soundSource->isPlaying())) engine().destroy(object());
}

}  // namespace game
