#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace game {

/// A round's reward: the effects burst, the cheer plays, the banner (an inactive picture)
/// pops in with a wobble, stays and shrinks away after `seconds`, and `onPraise` runs
/// `praiseDelaySeconds` in (scenes speak their "Well done!" there, after the word or sound
/// that won the round). Every piece is optional; the effects are the scene's own particle
/// systems, replayed, so a celebration makes no objects.
class RewardCelebration : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> effects;
  engine::Handle<engine::AudioSource> sound;
  engine::SceneEvent onPraise;
  float praiseDelaySeconds = 0;
  engine::Handle<engine::SceneObject> banner;
  float seconds = 2.5f;

  /// Starts the celebration again from its beginning.
  void play();
  /// True from play until the banner has gone.
  bool isPlaying() const { return playing_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Routine celebrate();

  engine::Vec3 bannerScale_{1, 1, 1};
  bool playing_ = false;
};

}  // namespace game
