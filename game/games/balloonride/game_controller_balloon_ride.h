#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace game {

class FollowPoints;

/// The balloon ride's own logic: the balloonist's eyes, the confetti at each arrival and the
/// goal of popping stars for a reward. The balloonist's eyes follow the child's finger (it moves
/// `lookTarget`, which the eye constraint looks at), and every time the balloon reaches the
/// end of its path a burst of confetti and a cheer go off in the middle of the view. The
/// goal: stars wait in the view (children of the camera, away from the back button); each
/// one tapped pops, fills the next picture of the row that counts them and comes back
/// elsewhere a moment later; the row full, fireworks go off, the balloonist cheers and a
/// voice says "well done" in the chosen language, and a new round begins. Everything else in
/// the scene (the path, the camera, the parallax rows) is made of library components.
class GameControllerBalloonRide : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> lookTarget;
  engine::Handle<FollowPoints> balloon;
  /// An inactive particle effect with AutoDestroyParticleSystem, cloned for each cheer.
  engine::Handle<engine::SceneObject> confetti;
  /// Where the confetti goes off (a child of the camera, so it stays in view).
  engine::Handle<engine::SceneObject> confettiPlace;
  engine::Handle<engine::AudioSource> cheerSound;

  /// The stars to tap, and the places of the view (local to their parent) they take.
  std::vector<engine::Handle<engine::SceneObject>> stars;
  std::vector<engine::Vec3> starPlaces;
  float starReturnSeconds = 1.2f;
  /// The row that counts the stars of a round: one picture per star, empty until filled.
  std::vector<engine::Handle<engine::UiImage>> counter;
  engine::AssetRef<engine::Sprite> emptyStar;
  engine::AssetRef<engine::Sprite> fullStar;
  /// The reward for a full row: fireworks (clones of this inactive template, placed at
  /// fireworksPlaces around confettiPlace), the balloonist's cheer and the voice.
  engine::Handle<engine::SceneObject> fireworks;
  std::vector<engine::Vec3> fireworksPlaces{{-4, 1.5f, 0}, {0, 2.6f, 0}, {4, 1.2f, 0}};
  engine::Handle<engine::AudioSource> voiceSound;
  /// Seconds from the last star of a round to the next round.
  float rewardSeconds = 3.0f;

  /// The confetti and the cheer; the balloon calls it at the end of each ride.
  void celebrate();
  /// A star's action: it pops and is counted.
  void popStar(int index);
  int rides() const { return rides_; }
  /// Stars counted in this round, and rounds completed.
  int popped() const { return popped_; }
  int rounds() const { return rounds_; }
  bool rewarding() const { return rewarding_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void lookAt(engine::Vec2 world);
  void showCounter();
  void setStarShown(engine::SceneObject& star, bool shown);
  engine::Routine bringBack(int index);
  engine::Routine reward();

  int rides_ = 0;
  int popped_ = 0;
  int rounds_ = 0;
  bool rewarding_ = false;
  /// The place each star takes (by index into starPlaces), and the next free place to give.
  std::vector<int> starPlace_;
  std::vector<bool> away_;
  int nextPlace_ = 0;
};

}  // namespace game
