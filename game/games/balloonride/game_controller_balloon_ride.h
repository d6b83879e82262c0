#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class FollowPoints;

/// The balloon ride's one piece of its own logic: the balloonist's eyes follow the child's
/// finger (it moves `lookTarget`, which the eye constraint looks at), and every time the
/// balloon reaches the end of its path a burst of confetti and a cheer go off in the middle
/// of the view. Everything else in the scene (the path, the camera, the parallax rows, the
/// stars to tap) is made of library components.
class GameControllerBalloonRide : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> lookTarget;
  engine::Handle<FollowPoints> balloon;
  /// An inactive particle effect with AutoDestroyParticleSystem, cloned for each cheer.
  engine::Handle<engine::SceneObject> confetti;
  /// Where the confetti goes off (a child of the camera, so it stays in view).
  engine::Handle<engine::SceneObject> confettiPlace;
  engine::Handle<engine::AudioSource> cheerSound;

  /// The confetti and the cheer; the balloon calls it at the end of each ride.
  void celebrate();
  int rides() const { return rides_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void lookAt(engine::Vec2 world);
  int rides_ = 0;
};

}  // namespace game
