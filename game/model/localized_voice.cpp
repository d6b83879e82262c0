/*
 * Plays lines of a localized sound group through one audio source. onStart settles the source and
 * brings up the language manager and sounds table; say() then looks up the clip anew each time, so
 * a language change applies from the next line.
 */
#include "game/model/localized_voice.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"

namespace game {

void LocalizedVoice::onStart() {
  // A source set in the scene is kept; the object's own is only the fallback.
  if (!audioSource) audioSource = getComponent<engine::AudioSource>();
  if (!audioSource) {
    engine().log().error(object().path() +
                         " (LocalizedVoice): no AudioSource to speak through; add one.");
  }
  MultilanguageManager::Init(engine());
  MultilanguageSounds::Init(engine());
}

void LocalizedVoice::say(int index) {
  const MultilanguageSounds* sounds = MultilanguageSounds::instance(engine());
  engine::AudioSource* source = audioSource.get();
  if (!sounds || !source) return;  // both were logged when they went missing
  engine::AssetRef<engine::AudioClip> clip = sounds->getSoundOrEnglish(group, index);
  if (!clip) {
    engine().log().error(object().path() + " (LocalizedVoice): line " + std::to_string(index) +
                         " of the group \"" + group + "\" has no clip in any language.");
    return;
  }
  // Reached only with a clip found, so a failed line leaves both lastSaid_ and the source's
  // current clip as they were.
  lastSaid_ = clip.path;
  source->clip = clip;
  source->play();
}

void LocalizedVoice::registerType(engine::TypeRegistry& types) {
  using T = LocalizedVoice;
  types.add<T>("LocalizedVoice")
      .field("group", &T::group)
      .field("audioSource", &T::audioSource)
      .operation("say", &T::say);
}

}  // namespace game
