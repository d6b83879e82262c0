#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the music and sound helpers: MusicManager, MusicSwitch,
/// AutoDestroyAudio, AutoDestroyAudioObject and SoundTransition.
void registerMusicTypes(engine::Engine& engine);

}  // namespace game
