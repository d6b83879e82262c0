#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace game {

/// Answers a tap on nothing: when a finger comes down where no collider and no UI element
/// is, a small sparkle bursts at the finger and a soft sound plays, so that no tap of a
/// child goes unanswered. One per scene; it builds its own sound source and sparkle effect
/// on its object, so a scene only adds the component with a clip and a sprite.
class EmptyTapAnswer : public engine::Component {
 public:
  engine::AssetRef<engine::AudioClip> sound;
  float volume = 0.8f;
  engine::AssetRef<engine::Sprite> sparkleSprite;
  engine::Color sparkleColor{1.0f, 0.92f, 0.45f, 1.0f};
  int sparkleCount = 10;
  /// Sparkle size in world units (a particle's diameter at birth).
  float sparkleSize = 0.35f;
  std::string sortingLayerName = "Foreground";
  int orderInLayer = 100;

  /// The taps answered so far.
  int answered() const { return answered_; }
  /// True when the finger's tap at this world point lands on nothing to tap: no collider
  /// there, and the UI did not have the finger this frame.
  bool isEmptyFor(int finger, engine::Vec2 world) const;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void answer(engine::Vec2 world);

  engine::Handle<engine::AudioSource> source_;
  engine::Handle<engine::ParticleSystem> sparkle_;
  int answered_ = 0;
};

}  // namespace game
