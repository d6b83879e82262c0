#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class SceneObject;
class SkeletalAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

/// A chat bubble. Its first child holds the emoji that spawn mounts; its own audio source
/// speaks the emoji's voice. Deactivating the bubble gives the emoji back to the pool.
class Message : public engine::Component {
 public:
  /// Names of its timed sequences and scheduled calls: whoever starts, stops or cancels one spells
  /// it so.
  static constexpr char kCompleteAnimation[] = "completeAnimation";
  static constexpr char kPlayAudio[] = "PlayAudio";

  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::SceneObject> emoji;
  engine::Handle<engine::SkeletalAnimation> skeletonAnimation;
  engine::Handle<engine::SceneObject> parentPooling;

  /// Mounts emoji (a free pooled object) in the bubble: "idle-chat" at once, the voice
  /// audioClip after 0.25 s, "idle-keyboard" after 1.5 s when the emoji has it. paretPool
  /// is where the emoji goes back when the bubble is deactivated.
  void spawn(engine::SceneObject& emoji, engine::AssetRef<engine::AudioClip> audioClip,
             float OffsetY, engine::SceneObject* paretPool);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  void completeAnimation();
  void PlayAudio();
};

}  // namespace game
