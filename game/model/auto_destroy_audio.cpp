/*
 * Creates a second object for the sound on the first frame and forwards Play to it through a
 * handle. Once that object has removed itself, Play does nothing and logs nothing; the warning is
 * only for calls before the first frame.
 */
#include "game/model/auto_destroy_audio.h"

#include "engine/core/engine.h"

namespace game {

void AutoDestroyAudio::onStart() {
  engine::SceneObject* o = engine().createObject("none");
  soundObject = o;
  audioObject = o->addComponent<AutoDestroyAudioObject>();
  // The clip is handed over here once, so assigning another audioClip later does not change the
  // sound.
  audioObject->setAudioSource(audioClip);
}

void AutoDestroyAudio::Play() {
  if (AutoDestroyAudioObject* a = audioObject.get()) {
    a->Play();
  } else if (!hasStarted()) {
    engine().log().warning("AutoDestroyAudio.Play on \"" + object().name() +
                           "\" before its first frame plays nothing; call it later");
  }
}

void AutoDestroyAudio::destroy() {
  if (engine::SceneObject* o = soundObject.get()) engine().destroy(*o);
}

}  // namespace game
