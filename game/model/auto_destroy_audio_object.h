#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

/// A one-shot sound on an object of its own, which removes itself once the sound has
/// played to its end. It adds its AudioSource when created.
class AutoDestroyAudioObject : public engine::Component {
 public:
  /// Puts clip on the source and names the object after it ("none" without one).
  void setAudioSource(const engine::AssetRef<engine::AudioClip>& audioClip);
  void Play();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  engine::Handle<engine::AudioSource> audioSource;
  bool isPlay = false;
};

}  // namespace game
