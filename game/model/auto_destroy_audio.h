#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/model/auto_destroy_audio_object.h"

namespace game {

/// Plays audioClip from a separate object that outlives this one until the sound ends
/// (a button that plays a sound and disappears). The sound object belongs to the current
/// scene and goes with it.
class AutoDestroyAudio : public engine::Component {
 public:
  engine::AssetRef<engine::AudioClip> audioClip;

  /// Starts the sound; before this component's first frame there is nothing to play yet.
  void Play();
  /// Removes the sound's object at once, if it still exists.
  void destroy();

 protected:
  void onStart() override;

 private:
  engine::Handle<engine::SceneObject> soundObject;
  engine::Handle<AutoDestroyAudioObject> audioObject;
};

}  // namespace game
