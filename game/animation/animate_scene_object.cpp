/*
 * Builds one tween from the component's fields on start and keeps its handle for Play and Pause.
 * Scale and rotation store and configure their tween at once. A transition first runs a
 * half-length move that is not stored, and the completion of that move builds and stores the
 * full-length one. setCofig works on the stored handle, so it has to come after the assignment to
 * tweener.
 */
#include "game/animation/animate_scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

engine::TweenEngine& AnimateSceneObject::tweens() const {
  return engine::ensureTweens(engine());
}

// Reads the same space the move will run in, local or world, because targets are built by adding
// to this value. An axis other than 0 reads y.
float AnimateSceneObject::axisValue(int axis) const {
  const engine::Vec3 p = localAnimation ? transform().localPosition() : transform().position();
  return axis == 0 ? p.x : p.y;
}

void AnimateSceneObject::onStart() {
  engine::TweenEngine& tw = tweens();
  switch (typeAnimation) {
    case TypeAnimation::Scale:
      tweener = tw.scaleTo(transform(), {scale, scale, scale}, duration);
      setCofig();
      break;
    case TypeAnimation::Rotation: {
      // The target angle starts from the position's z, as designers have always set it.
      const float range = invertedInit ? -rotationRange : rotationRange;
      // With z at 5 and rotationRange 90 the target is 95, or -85 when inverted.
      const float angle = transform().localPosition().z + range;
      tweener = tw.rotateTo(transform(), {0, 0, angle}, duration, rotateMode);
      setCofig();
      break;
    }
    case TypeAnimation::Transition: {
      const int axis = transitionOrientation == OrientationType::X ? 0 : 1;
      const float s = invertedInit ? -1.0f : 1.0f;
      // Half the range to one side. From 10 with a range of 4 this ends at 12, and the full move
      // then goes to 12 - 4 = 8, so the swing is centred on the start. Inverted, it is 8 and then
      // 12.
      const float to = axisValue(axis) + transitionRange * 0.5f * s;
      const auto engineAxis = axis == 0 ? engine::Axis::X : engine::Axis::Y;
      engine::Tween half = localAnimation
                               ? tw.moveLocalAxisTo(transform(), engineAxis, to, duration * 0.5f)
                               : tw.moveAxisTo(transform(), engineAxis, to, duration * 0.5f);
      // The tween service owns the move, which can outlast this component, so the callback that
      // captures this is wrapped in whileAlive. Only the ease is set here; delay, loops and id go
      // to the full move.
      half.setEase(ease).onComplete(engine::whileAlive(*this, [this, axis] {
        if (axis == 0) {
          continueTransitionAnimX();
        } else {
          continueTransitionAnimY();
        }
      }));
      break;
    }
  }
}

void AnimateSceneObject::continueTransitionAnimX() {
  continueTransition(0);
}

void AnimateSceneObject::continueTransitionAnimY() {
  continueTransition(1);
}

void AnimateSceneObject::continueTransition(int axis) {
  engine::TweenEngine& tw = tweens();
  const float t = invertedInit ? 1.0f : -1.0f;
  // The sign is opposite to the first half's, and the position is read afresh where that half
  // ended. The whole range over the whole duration keeps the average speed of half the range over
  // half the duration.
  const float to = axisValue(axis) + transitionRange * t;
  const auto engineAxis = axis == 0 ? engine::Axis::X : engine::Axis::Y;
  tweener = localAnimation ? tw.moveLocalAxisTo(transform(), engineAxis, to, duration)
                           : tw.moveAxisTo(transform(), engineAxis, to, duration);
  setCofig();
}

void AnimateSceneObject::setCofig() {
  tweener.setEase(ease);
  // Without repeat, both loops and infinite are ignored; infinite wins over loops.
  if (repeat) tweener.setLoops(infinite ? -1 : loops, loopType);
  if (delay > 0) tweener.setDelay(delay);
  // Objects with the same name share this id.
  tweener.setId("general_" + object().name());
  if (!playInit) tweener.setPaused(true);
}

void AnimateSceneObject::Play() {
  if (!tweener.isActive()) return;
  engine::TweenEngine& tw = tweens();
  tw.play(tweener);
  // With auto-kill off the tween survives its completion, so a later Play still passes the
  // isActive check above.
  tweener.setAutoKill(false);
  tw.restart(tweener);
}

void AnimateSceneObject::Pause() {
  if (!tweener.isActive()) return;
  tweens().pause(tweener);
}

void AnimateSceneObject::registerType(engine::TypeRegistry& types) {
  using T = AnimateSceneObject;
  types.addEnum<T::TypeAnimation>({{"Transition", T::TypeAnimation::Transition},
                                   {"Rotation", T::TypeAnimation::Rotation},
                                   {"Scale", T::TypeAnimation::Scale}});
  types.addEnum<T::OrientationType>({{"X", T::OrientationType::X}, {"Y", T::OrientationType::Y}});
  types.add<T>("AnimateSceneObject")
      .field("typeAnimation", &T::typeAnimation)
      .field("ease", &T::ease)
      .field("duration", &T::duration)
      .field("delay", &T::delay)
      .field("repeat", &T::repeat)
      .field("playInit", &T::playInit)
      .field("infinite", &T::infinite)
      .field("loops", &T::loops)
      .field("loopType", &T::loopType)
      .field("localAnimation", &T::localAnimation)
      .field("invertedInit", &T::invertedInit)
      .field("transitionRange", &T::transitionRange)
      .field("transitionOrientation", &T::transitionOrientation)
      .field("scale", &T::scale)
      .field("rotationRange", &T::rotationRange)
      .field("rotateMode", &T::rotateMode)
      .operation("Play", &T::Play)
      .operation("Pause", &T::Pause);
}

}  // namespace game
