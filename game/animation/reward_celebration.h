#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace game {

class LocalizedVoice;

/// A round's reward: the effects burst, the cheer plays, a line of praise is spoken and the
/// banner (an inactive picture) pops in with a wobble, stays and shrinks away after
/// `seconds`. Every piece is optional; the effects are the scene's own particle systems,
/// replayed, so a celebration makes no objects.
class RewardCelebration : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> effects;
  engine::Handle<engine::AudioSource> sound;
  engine::Handle<LocalizedVoice> voice;
  /// The line of `voice` spoken, `voiceDelaySeconds` in (after the word or sound that won
  /// the round); -1 speaks none.
  int voiceLine = -1;
  float voiceDelaySeconds = 0;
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
