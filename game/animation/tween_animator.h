#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween.h"

namespace engine {
class TweenEngine;
}  // namespace engine

namespace game {

/// What both scene-configured animators are (AnimateSceneObject in the world, AnimateUI on
/// UI elements): the timing fields, one stored tween built on the first frame and its
/// configuration, play and pause, and the back-and-forth transition: half the range out,
/// then, when that completes, the whole range back and forth. The tween belongs to the
/// tween service and is bound to this object's transform; the component never kills it.
class TweenAnimator : public engine::Component {
 public:
  enum class OrientationType { X = 0, Y = 1 };

  engine::Ease ease = engine::Ease::Unset;
  float duration = 0;
  float delay = 0;
  bool repeat = false;
  bool playInit = true;
  bool infinite = false;
  int loops = 2;
  engine::LoopType loopType = engine::LoopType::Restart;
  bool invertedInit = false;
  float transitionRange = 0;
  OrientationType transitionOrientation = OrientationType::X;
  float scale = 1.5f;
  float rotationRange = 0;
  engine::RotateMode rotateMode = engine::RotateMode::Fast;

  /// The stored tween (empty until built; reads as gone once discarded).
  const engine::Tween& tween() const { return tweener; }

 protected:
  engine::TweenEngine& tweens() const;
  /// Restarts the stored tween from its very beginning (its delay included) and keeps it
  /// after it completes; does nothing before it exists or once it was discarded.
  void playTween();
  /// Pauses the stored tween, if there is one.
  void pauseTween();

  void buildScale();
  /// A rotation by range degrees from the position's z, as designers have always set it.
  void buildRotation(float range);
  /// The first half move of a transition, in local or world coordinates; its completion
  /// goes on with continueTransitionAnimX or continueTransitionAnimY.
  void startTransition(bool local);
  void continueTransitionAnimX() { continueTransition(0); }
  void continueTransitionAnimY() { continueTransition(1); }
  /// The whole-range move after the first half, built and configured.
  virtual void continueTransition(int axis) = 0;
  /// Stores the whole-range move on the axis (not yet configured).
  void buildFullMove(int axis, bool local);

  /// Configures the stored tween: ease, loops, delay, id, paused unless playInit.
  void setCofig();
  /// The stored tween's id.
  virtual std::string tweenId() const = 0;
  /// Called while configuring a tween that does not repeat.
  virtual void configureOneShot() {}

  engine::Tween tweener;

 private:
  float axisValue(int axis, bool local) const;
  engine::Tween moveAxis(int axis, float to, float seconds, bool local);
};

}  // namespace game
