/*
 * Enters the music and sound components in the engine's type registry, each with the fields and
 * operations it offers by name.
 */
#include "game/model/music_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/model/auto_destroy_audio.h"
#include "game/model/auto_destroy_audio_object.h"
#include "game/model/music_manager.h"
#include "game/model/music_switch.h"
#include "game/model/sound_transition.h"

namespace game {

// MusicManager and MusicSwitch have no registerType of their own, unlike MultilanguageText, so a
// member of theirs that must be reachable by name is added here.
void registerMusicTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // The strings are independent of the C++ names: renaming a member leaves its registered name as
  // it was, so change a string only together with whatever uses it.
  types.add<MusicManager>("MusicManager")
      .field("tracks", &MusicManager::tracks)
      .operation("Play", &MusicManager::Play)
      .operation("Stop", &MusicManager::Stop)
      .operation("setVolume", &MusicManager::setVolume)
      .operation("playDefaultTrack", &MusicManager::playDefaultTrack)
      .operation("mute", &MusicManager::mute)
      .operation("enabled", &MusicManager::enabled);
  types.add<AutoDestroyAudio>("AutoDestroyAudio")
      .field("audioClip", &AutoDestroyAudio::audioClip)
      .operation("Play", &AutoDestroyAudio::Play)
      .operation("destroy", &AutoDestroyAudio::destroy);
  types.add<AutoDestroyAudioObject>("AutoDestroyAudioObject")
      .operation("Play", &AutoDestroyAudioObject::Play);
  types.add<MusicSwitch>("MusicSwitch")
      .field("label", &MusicSwitch::label)
      .field("onText", &MusicSwitch::onText)
      .field("offText", &MusicSwitch::offText)
      .field("onKey", &MusicSwitch::onKey)
      .field("offKey", &MusicSwitch::offKey)
      .operation("toggle", &MusicSwitch::toggle)
      .operation("refresh", &MusicSwitch::refresh);
  // setSound is not listed; through this entry a clip comes in by the sound field, which onStart
  // reads.
  types.add<SoundTransition>("SoundTransition")
      .field("sound", &SoundTransition::sound)
      .operation("playSound", &SoundTransition::playSound);
}

}  // namespace game
