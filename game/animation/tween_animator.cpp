/*
 * Builds and controls the one tween kept in tweener. The build functions fill it and setCofig()
 * applies the shared settings, at once for scale and rotation; after buildFullMove() the caller
 * still has to do so. A transition runs in two stages, the completion of an unstored first move
 * leading on to the stored one.
 */
#include "game/animation/tween_animator.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

engine::TweenEngine& TweenAnimator::tweens() const {
  return engine::ensureTweens(engine());
}

void TweenAnimator::playTween() {
  if (!tweener.isActive()) return;
  engine::TweenEngine& tw = tweens();
  tw.play(tweener);
  tweener.setAutoKill(false);
  tw.restart(tweener);
}

void TweenAnimator::pauseTween() {
  if (!tweener.isActive()) return;
  tweens().pause(tweener);
}

float TweenAnimator::axisValue(int axis, bool local) const {
  const engine::Vec3 p = local ? transform().localPosition() : transform().position();
  return axis == 0 ? p.x : p.y;
}

engine::Tween TweenAnimator::moveAxis(int axis, float to, float seconds, bool local) {
  const auto engineAxis = axis == 0 ? engine::Axis::X : engine::Axis::Y;
  engine::TweenEngine& tw = tweens();
  return local ? tw.moveLocalAxisTo(transform(), engineAxis, to, seconds)
               : tw.moveAxisTo(transform(), engineAxis, to, seconds);
}

void TweenAnimator::buildScale() {
  tweener = tweens().scaleTo(transform(), {scale, scale, scale}, duration);
  setCofig();
}

void TweenAnimator::buildRotation(float range) {
  const float angle = transform().localPosition().z + range;
  tweener = tweens().rotateTo(transform(), {0, 0, angle}, duration, rotateMode);
  setCofig();
}

void TweenAnimator::startTransition(bool local) {
  const int axis = transitionOrientation == OrientationType::X ? 0 : 1;
  const float s = invertedInit ? -1.0f : 1.0f;
  // Half the range one way, then the whole range back, keeps the motion centred on the start: from
  // x = 0 with a range of 4 it goes to 2, then buildFullMove() reads 2 and aims at 2 - 4 = -2.
  // invertedInit mirrors both moves.
  const float to = axisValue(axis, local) + transitionRange * 0.5f * s;
  // The tween can outlive this component, so whileAlive guards the callback's use of it.
  moveAxis(axis, to, duration * 0.5f, local)
      .setEase(ease)
      .onComplete(engine::whileAlive(*this, [this, axis] {
        if (axis == 0) {
          continueTransitionAnimX();
        } else {
          continueTransitionAnimY();
        }
      }));
}

void TweenAnimator::buildFullMove(int axis, bool local) {
  const float t = invertedInit ? 1.0f : -1.0f;
  const float to = axisValue(axis, local) + transitionRange * t;
  tweener = moveAxis(axis, to, duration, local);
}

void TweenAnimator::setCofig() {
  tweener.setEase(ease);
  if (repeat) {
    // infinite overrides loops, as -1 repeats without end.
    tweener.setLoops(infinite ? -1 : loops, loopType);
  } else {
    configureOneShot();
  }
  if (delay > 0) tweener.setDelay(delay);
  tweener.setId(tweenId());
  if (!playInit) tweener.setPaused(true);
}

}  // namespace game
