#include "game/model/localized_voice.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/model/multilanguage_sounds.h"

namespace game {

void LocalizedVoice::onStart() {
  // A minigame started on its own has no main model to have made the table.
  MultilanguageSounds::Init(engine());
  source_ = getComponent<engine::AudioSource>();
  if (!source_) {
    engine().log().error("LocalizedVoice on \"" + object().path() +
                         "\" needs an AudioSource on the same object");
  }
}

void LocalizedVoice::play(int position) {
  engine::AudioSource* source = source_.get();
  const MultilanguageSounds* sounds = MultilanguageSounds::instance(engine());
  if (!source || !sounds) return;  // both logged when they went missing
  engine::AssetRef<engine::AudioClip> clip = sounds->getSoundOrEnglish(group, position);
  if (!clip) {
    engine().log().error("LocalizedVoice on \"" + object().path() + "\": line " +
                         std::to_string(position) + " of the group \"" + group + "\" has no clip");
    return;
  }
  source->stop();
  source->clip = clip;
  source->play();
  lastSpoken_ = position;
}

void LocalizedVoice::registerType(engine::TypeRegistry& types) {
  types.add<LocalizedVoice>("LocalizedVoice")
      .field("group", &LocalizedVoice::group)
      .operation("play", &LocalizedVoice::play);
}

}  // namespace game
