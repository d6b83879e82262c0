/*
 * Builds one of four tweens on the first frame, and again on later enablings once a one-shot run
 * has completed. The runAgain flag joins the two: the completion callback sets it and onEnable
 * reads it. Entrances are worked out here from the screen size, scale and rotation are left to the
 * inherited builders, and moves gain an optional sprite flip at each turn.
 */
#include "game/animation/animate_ui.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/screen.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"

namespace game {

namespace {

// The half degree absorbs float error: 0.4 counts as zero, 180 does not. The angle is not wrapped,
// so 360 is not zero either.
bool isZeroAngle(float degrees) {
  return std::abs(degrees) < 0.5f;
}

}  // namespace

void AnimateUI::onEnable() {
  // The first enabling comes before the first frame, which builds the animation itself.
  if (runAgain) build();
}

void AnimateUI::onStart() {
  build();
}

void AnimateUI::build() {
  switch (typeAnimation) {
    case TypeAnimation::Scale:
      buildScale();
      break;
    case TypeAnimation::Rotation:
      buildRotation(rotationRange);
      break;
    case TypeAnimation::Transition:
      // A UI move passes true where AnimateSceneObject passes its localAnimation field.
      startTransition(true);
      break;
    case TypeAnimation::Entrance:
      buildEntrance();
      break;
  }
}

void AnimateUI::buildEntrance() {
  const engine::Vec3 world = transform().position();
  // Both ends of the move take z = 0, so the element's own world z is dropped as soon as the
  // entrance is built.
  const engine::Vec3 at{world.x, world.y, 0};
  const float w = static_cast<float>(engine().screen().width());
  const float h = static_cast<float>(engine().screen().height());
  // The far end lies a whole screen away from the element's place, not on the screen's border: at
  // x = 100 on a screen 1920 wide, Left gives -1820 and Right gives 2020.
  engine::Vec3 edge = at;
  switch (entranceDirection) {
    case EntranceDirection::Top:
      edge.y += h;
      break;
    case EntranceDirection::Right:
      edge.x += w;
      break;
    case EntranceDirection::Bottom:
      edge.y -= h;
      break;
    case EntranceDirection::Left:
      edge.x -= w;
      break;
  }
  const bool in = entranceOrientation == EntranceOrientation::In;
  // moveTo is given only the target, so the element has to stand at its start first. For In, the
  // place it had when build ran is the destination, which is why that place is read before this
  // call moves it.
  transform().setPosition(in ? edge : at);
  tweener = tweens().moveTo(transform(), in ? at : edge, duration);
  setCofig();
}

void AnimateUI::continueTransition(int axis) {
  // Flips once before the move starts, then after each step: with the back effect on and an angle
  // of 0, the sprite goes out at 180, comes back at 0 and goes out again at 180.
  invertSprite();
  buildFullMove(axis, true);
  // Attached after buildFullMove, since the callback belongs to the tween that call makes.
  tweener.onStepComplete(engine::whileAlive(*this, [this] { invertSprite(); }));
  setCofig();
}

void AnimateUI::configureOneShot() {
  // Completion only records that a rebuild is due; the tween starts over when the element is next
  // enabled. The flag is never cleared, so this holds for each enabling after that.
  tweener.onComplete(engine::whileAlive(*this, [this] { runAgain = true; }));
}

std::string AnimateUI::tweenId() const {
  return "general_ui_" + object().name();
}

void AnimateUI::invertSprite() {
  if (!transitionBackEffect) return;
  // Local angles: they read back exactly as written, which the flip test relies on.
  engine::Vec3 e = transform().localEulerAngles();
  // A move along x turns the sprite about y, and a move along y about x. The other two angles are
  // kept.
  if (transitionOrientation == OrientationType::X) {
    e.y = isZeroAngle(e.y) ? 180.0f : 0.0f;
  } else {
    e.x = isZeroAngle(e.x) ? 180.0f : 0.0f;
  }
  transform().setLocalEulerAngles(e);
}

void AnimateUI::registerType(engine::TypeRegistry& types) {
  using T = AnimateUI;
  types.addEnum<T::TypeAnimation>({{"Entrance", T::TypeAnimation::Entrance},
                                   {"Transition", T::TypeAnimation::Transition},
                                   {"Rotation", T::TypeAnimation::Rotation},
                                   {"Scale", T::TypeAnimation::Scale}});
  types.addEnum<T::OrientationType>({{"X", T::OrientationType::X}, {"Y", T::OrientationType::Y}});
  types.addEnum<T::EntranceDirection>({{"Top", T::EntranceDirection::Top},
                                       {"Right", T::EntranceDirection::Right},
                                       {"Bottom", T::EntranceDirection::Bottom},
                                       {"Left", T::EntranceDirection::Left}});
  types.addEnum<T::EntranceOrientation>(
      {{"In", T::EntranceOrientation::In}, {"Out", T::EntranceOrientation::Out}});
  // runAgain is left out because it is run-time state and starts false. The constructor turns
  // playInit off, so it stays off unless scene data sets it.
  types.add<T>("AnimateUI")
      .field("typeAnimation", &T::typeAnimation)
      .field("ease", &T::ease)
      .field("duration", &T::duration)
      .field("delay", &T::delay)
      .field("repeat", &T::repeat)
      .field("playInit", &T::playInit)
      .field("infinite", &T::infinite)
      .field("loops", &T::loops)
      .field("loopType", &T::loopType)
      .field("invertedInit", &T::invertedInit)
      .field("transitionRange", &T::transitionRange)
      .field("transitionOrientation", &T::transitionOrientation)
      .field("transitionBackEffect", &T::transitionBackEffect)
      .field("entranceDirection", &T::entranceDirection)
      .field("entranceOrientation", &T::entranceOrientation)
      .field("scale", &T::scale)
      .field("rotationRange", &T::rotationRange)
      .field("rotateMode", &T::rotateMode)
      .operation("play", &T::play)
      .operation("stop", &T::stop);
}

}  // namespace game
