/*
 * Builds a tween from the component's fields on the first frame, and again on later enablings once
 * runAgain is set. setCofig ties the two together: for a non-repeating tween it installs the
 * completion callback that sets the flag, and nothing here clears it. A transition runs in two
 * stages, an unstored half move and then a stored full one, while the other kinds store their
 * tween at once. play and stop act only on the stored handle.
 */
#include "game/animation/animate_ui.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/screen.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

namespace {

// The tolerance is half a degree with no wrapping, so 0.4 counts as zero but 360 does not.
bool isZeroAngle(float degrees) {
  return std::abs(degrees) < 0.5f;
}

}  // namespace

engine::TweenEngine& AnimateUI::tweens() const {
  return engine::ensureTweens(engine());
}

// Disabling and enabling the element before its animation has completed builds nothing, so no
// second tween competes with the first.
void AnimateUI::onEnable() {
  // The first enabling comes before the first frame, which builds the animation itself.
  if (runAgain) build();
}

void AnimateUI::onStart() {
  build();
}

void AnimateUI::build() {
  engine::TweenEngine& tw = tweens();
  switch (typeAnimation) {
    case TypeAnimation::Scale:
      tweener = tw.scaleTo(transform(), {scale, scale, scale}, duration);
      setCofig();
      break;
    case TypeAnimation::Rotation: {
      // The offset is added to the position's z, not to the current rotation, so a rebuild aims
      // for the same angle as long as z is unchanged.
      const float angle = transform().localPosition().z + rotationRange;
      tweener = tw.rotateTo(transform(), {0, 0, angle}, duration, rotateMode);
      setCofig();
      break;
    }
    case TypeAnimation::Transition: {
      const int axis = transitionOrientation == OrientationType::X ? 0 : 1;
      const float s = invertedInit ? -1.0f : 1.0f;
      const engine::Vec3 p = transform().localPosition();
      // From x = 100 with a range of 40 this half ends at 120 and the full move then goes to 80,
      // both in local space. Inverted, it is 80 and then 120.
      const float to = (axis == 0 ? p.x : p.y) + transitionRange * 0.5f * s;
      tw.moveLocalAxisTo(transform(), axis == 0 ? engine::Axis::X : engine::Axis::Y, to,
                         duration * 0.5f)
          .setEase(ease)
          .onComplete(engine::whileAlive(*this, [this, axis] {
            if (axis == 0) {
              continueTransitionAnimX();
            } else {
              continueTransitionAnimY();
            }
          }));
      break;
    }
    case TypeAnimation::Entrance: {
      const engine::Vec3 world = transform().position();
      // An entrance works in world space, and both of its ends have z set to 0.
      const engine::Vec3 at{world.x, world.y, 0};
      const float w = static_cast<float>(engine().screen().width());
      const float h = static_cast<float>(engine().screen().height());
      // The edge point lies one full screen width or height away from the element, not on the
      // screen border itself. At x = 300 on a screen 1920 wide, Left gives -1620 and Right gives
      // 2220; the other axis is kept.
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
      // The element is placed at its starting point right away, so an In entrance already sits at
      // the edge while it waits for its delay or for play().
      transform().setPosition(in ? edge : at);
      tweener = tw.moveTo(transform(), in ? at : edge, duration);
      setCofig();
      break;
    }
  }
}

void AnimateUI::continueTransitionAnimX() {
  continueTransition(0);
}

void AnimateUI::continueTransitionAnimY() {
  continueTransition(1);
}

void AnimateUI::continueTransition(int axis) {
  // The half move has just reached the turning point, so the sprite flips here before it heads
  // back; the step callback below flips it at later turns.
  invertSprite();
  const float t = invertedInit ? 1.0f : -1.0f;
  const engine::Vec3 p = transform().localPosition();
  const float to = (axis == 0 ? p.x : p.y) + transitionRange * t;
  tweener = tweens().moveLocalAxisTo(transform(), axis == 0 ? engine::Axis::X : engine::Axis::Y, to,
                                     duration);
  tweener.onStepComplete(engine::whileAlive(*this, [this] { invertSprite(); }));
  setCofig();
}

void AnimateUI::setCofig() {
  tweener.setEase(ease);
  // Only a non-repeating tween sets runAgain. A repeating one, even with a finite loop count, is
  // not built again by a later enabling.
  if (repeat) {
    tweener.setLoops(infinite ? -1 : loops, loopType);
  } else {
    tweener.onComplete(engine::whileAlive(*this, [this] { runAgain = true; }));
  }
  if (delay > 0) tweener.setDelay(delay);
  tweener.setId("general_ui_" + object().name());
  // playInit is false by default, so unless the scene sets it the tween is built but waits for
  // play().
  if (!playInit) tweener.setPaused(true);
}

void AnimateUI::invertSprite() {
  if (!transitionBackEffect) return;
  // Local angles: they read back exactly as written, which the flip test relies on.
  engine::Vec3 e = transform().localEulerAngles();
  if (transitionOrientation == OrientationType::X) {
    // A move along x mirrors the sprite by turning it about y, and a move along y by turning it
    // about x. The angle goes 0, 180, 0 on successive calls; any other angle, such as 30, becomes
    // 0 first.
    e.y = isZeroAngle(e.y) ? 180.0f : 0.0f;
  } else {
    e.x = isZeroAngle(e.x) ? 180.0f : 0.0f;
  }
  transform().setLocalEulerAngles(e);
}

void AnimateUI::play() {
  if (!tweener.isActive()) return;
  engine::TweenEngine& tw = tweens();
  tw.play(tweener);
  // This keeps the completed tween for another play(). The setting belongs to this tween alone: a
  // rebuild stores a new one, which needs its own play() to be kept.
  tweener.setAutoKill(false);
  tw.restart(tweener);
}

void AnimateUI::stop() {
  if (!tweener.isActive()) return;
  tweens().pause(tweener);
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
  // Fields and operations are registered under these strings, so data that names them depends on
  // the strings and not on the C++ member names.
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
