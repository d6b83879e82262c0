/*
 * Each update adds the frame time to one shared phase and places the object at its base position
 * plus a sine offset per axis, optionally rocking its z angle as well. The base position and angle
 * are captured at creation, so offsets do not pile up from frame to frame. With distance gating on
 * and a target present, the motion runs only within minDistance and otherwise holds its last pose.
 */
#include "game/animation/senoidal_animation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace game {

void SenoidalAnimation::onCreate() {
  position = transform().position();
  startAngle = transform().eulerAngles().z;
}

void SenoidalAnimation::onUpdate() {
  if (!work) return;
  engine::SceneObject* t = target.get();
  // Gating without a target falls back to moving all the time.
  if (!activeWithDistance || !t) {
    applyMotion();
    return;
  }
  const engine::Vec3 a = transform().position();
  const engine::Vec3 b = t->transform().position();
  // Measured in x and y only, from the object's current swung position rather than from its base.
  const float distance = std::hypot(a.x - b.x, a.y - b.y);
  if (distance < minDistance) {
    // hasCome limits the phase reset to once per approach; leaving the range arms it again.
    if (startValueWithDistance && !hasCome) {
      hasCome = true;
      progress = startValue;
    }
    applyMotion();
  } else {
    hasCome = false;
  }
}

void SenoidalAnimation::applyMotion() {
  progress += engine().time().deltaTime();
  const float x = sinInX ? std::sin(progress * velocityInX) * factorOfX : 0.0f;
  const float y = sinInY ? std::sin(progress * velocityInY) * factorOfY : 0.0f;
  if (sinInAngle) {
    // With rangeOfAngle 45 and startAngle 10 the angle swings between -12.5 and 32.5 degrees.
    transform().setEulerAngles({0, 0, rangeOfAngle * 0.5f * std::sin(progress * rps) + startAngle});
  }
  transform().setPosition({position.x + x, position.y + y, position.z});
}

}  // namespace game

namespace game {

void SenoidalAnimation::registerType(engine::TypeRegistry& types) {
  using T = SenoidalAnimation;
  types.add<T>("SenoidalAnimation")
      .field("work", &T::work)
      .field("sinInX", &T::sinInX)
      .field("velocityInX", &T::velocityInX)
      .field("factorOfX", &T::factorOfX)
      .field("sinInY", &T::sinInY)
      .field("velocityInY", &T::velocityInY)
      .field("factorOfY", &T::factorOfY)
      .field("sinInAngle", &T::sinInAngle)
      .field("rps", &T::rps)
      .field("rangeOfAngle", &T::rangeOfAngle)
      .field("activeWithDistance", &T::activeWithDistance)
      .field("minDistance", &T::minDistance)
      .field("startValueWithDistance", &T::startValueWithDistance)
      .field("startValue", &T::startValue)
      .field("target", &T::target)
      .field("progress", &T::progress);
}

}  // namespace game
