#pragma once

#include "game/animation/tween_animator.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

/// A tween on a world object configured from scene fields: a back-and-forth move along
/// one axis, a rotation or a uniform scale, built on the first frame.
class AnimateSceneObject : public TweenAnimator {
 public:
  enum class TypeAnimation { Transition = 0, Rotation = 1, Scale = 2 };

  TypeAnimation typeAnimation = TypeAnimation::Transition;
  bool localAnimation = false;

  void Play() { playTween(); }
  void Pause() { pauseTween(); }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void continueTransition(int axis) override;
  std::string tweenId() const override;
};

}  // namespace game
