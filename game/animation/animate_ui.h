#pragma once

#include "game/animation/tween_animator.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

/// A tween on a UI element configured from scene fields: an entrance from (or exit to) a
/// screen edge, a back-and-forth move, a rotation or a uniform scale, built on the first
/// frame. Once a non-repeating animation has completed, every later enabling of the
/// element builds it again from where the element is.
class AnimateUI : public TweenAnimator {
 public:
  enum class TypeAnimation { Entrance = 0, Transition = 1, Rotation = 2, Scale = 3 };
  enum class EntranceDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };
  enum class EntranceOrientation { In = 0, Out = 1 };

  AnimateUI() { playInit = false; }

  TypeAnimation typeAnimation = TypeAnimation::Entrance;
  bool transitionBackEffect = false;
  EntranceDirection entranceDirection = EntranceDirection::Top;
  EntranceOrientation entranceOrientation = EntranceOrientation::In;

  void play() { playTween(); }
  void stop() { pauseTween(); }

  bool willRunAgain() const { return runAgain; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onEnable() override;
  void onStart() override;
  void continueTransition(int axis) override;
  std::string tweenId() const override;
  void configureOneShot() override;

 private:
  void build();
  void buildEntrance();
  void invertSprite();

  bool runAgain = false;
};

}  // namespace game
