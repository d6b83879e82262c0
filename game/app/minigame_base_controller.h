#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace game {

/// The base of a minigame's controller: on its first frame it takes the audio source of
/// its own object, marks the start as run and calls Init. Every minigame provides Init,
/// Restart and Exit.
class MinigameBaseController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> screenPanel;
  engine::Handle<engine::SceneObject> minigamePanel;

  virtual void Init() = 0;
  virtual void Restart() = 0;
  virtual void Exit() = 0;

  /// Plays clip from its start on the controller's audio source (cutting what it played)
  /// and returns its length in seconds. Without a source it logs and still returns the
  /// length, so callers waiting for the clip's end keep their timing.
  float playAudioClip(const engine::AssetRef<engine::AudioClip>& audioClip);

  static void registerType(engine::TypeRegistry& types);

 protected:
  MinigameBaseController() = default;
  void onStart() override;

  engine::Handle<engine::AudioSource> audioSource;
  bool startFunctionRun = false;
};

/// Marks a minigame's canvas.
class CanvasBaseMinigames : public engine::Component {};

}  // namespace game
