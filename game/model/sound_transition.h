#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

/// A sound that goes on playing across a scene load (the whoosh of a scene change), after
/// which its object removes itself.
class SoundTransition : public engine::Component {
 public:
  engine::AssetRef<engine::AudioClip> sound;

  /// Adds a new, silent source with clip (each call adds one) and keeps clip as `sound`.
  void setSound(const engine::AssetRef<engine::AudioClip>& clip);
  /// Plays `sound` and makes the object persist until the sound has ended.
  void playSound();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Handle<engine::AudioSource> soundSource;
  bool isInit = false;
};

}  // namespace game
