/*
 * Gives minigame controllers a common start and a way to play one clip at a time. Derived classes
 * supply Init, which runs from onStart.
 */
#include "game/app/minigame_base_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace game {

void MinigameBaseController::onStart() {
  // Must precede Init, so that an Init that calls playAudioClip finds the source.
  audioSource = getComponent<engine::AudioSource>();
  startFunctionRun = true;
  Init();
}

float MinigameBaseController::playAudioClip(const engine::AssetRef<engine::AudioClip>& audioClip) {
  // A reference without an asset counts as 0 s, so a caller waiting for the clip's end goes on at
  // once.
  const float length = audioClip.asset ? static_cast<float>(audioClip.asset->lengthSeconds()) : 0;
  engine::AudioSource* source = audioSource.get();
  if (!source) {
    engine().log().error(typeName() + " on \"" + object().path() +
                         "\" plays a clip but its object has no AudioSource; add one");
    return length;
  }
  source->stop();
  source->clip = audioClip;
  source->play();
  return length;
}

void MinigameBaseController::registerType(engine::TypeRegistry& types) {
  using T = MinigameBaseController;
  types.add<T>("MinigameBaseController")
      .field("screenPanel", &T::screenPanel)
      .field("minigamePanel", &T::minigamePanel)
      .operation("Init", &T::Init)
      .operation("Restart", &T::Restart)
      .operation("Exit", &T::Exit);
  // CanvasBaseMinigames has no registerType of its own, so it is registered here.
  types.add<CanvasBaseMinigames>("CanvasBaseMinigames");
}

}  // namespace game
