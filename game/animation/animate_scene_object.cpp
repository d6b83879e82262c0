/*
 * Chooses one of three tweens by typeAnimation when the component starts. Scale and rotation are
 * built straight from onStart, while a move goes through startTransition and is put together in
 * continueTransition, once its axis is given. registerType ties the fields and the two operations
 * to the names scene data uses.
 */
#include "game/animation/animate_scene_object.h"

#include "engine/core/type_registry.h"

namespace game {

void AnimateSceneObject::onStart() {
  switch (typeAnimation) {
    case TypeAnimation::Scale:
      buildScale();
      break;
    case TypeAnimation::Rotation:
      // Here invertedInit only turns the sign: a range of 90 is built as -90.
      buildRotation(invertedInit ? -rotationRange : rotationRange);
      break;
    case TypeAnimation::Transition:
      startTransition(localAnimation);
      break;
  }
}

void AnimateSceneObject::continueTransition(int axis) {
  buildFullMove(axis, localAnimation);
  setCofig();
}

// Derived from the object's name alone, so two objects both called "Door" share the id
// "general_Door".
std::string AnimateSceneObject::tweenId() const {
  return "general_" + object().name();
}

void AnimateSceneObject::registerType(engine::TypeRegistry& types) {
  using T = AnimateSceneObject;
  types.addEnum<T::TypeAnimation>({{"Transition", T::TypeAnimation::Transition},
                                   {"Rotation", T::TypeAnimation::Rotation},
                                   {"Scale", T::TypeAnimation::Scale}});
  // OrientationType is inherited from TweenAnimator, so AnimateUI registers this same enum; keep
  // both name lists alike.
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
