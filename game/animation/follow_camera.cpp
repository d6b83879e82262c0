/*
 * Moves its object after a target once per late update: the target's x movement sets a look-ahead
 * offset, the offset and a fixed z distance give a goal, and a damped step approaches it. The last
 * target position, damping velocity and look-ahead carry over between frames, and reset() clears
 * them together.
 */
#include "game/animation/follow_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/math/math_utils.h"
#include "engine/core/type_registry.h"

namespace game {

namespace {

constexpr double kSearchIntervalSeconds = 0.5;

}  // namespace

void FollowCamera::onStart() {
  if (!target) return;
  lastTargetPosition = target->transform().position();
  offsetZ = transform().position().z - lastTargetPosition.z;
}

void FollowCamera::onLateUpdate() {
  if (!follow) return;
  if (!target) {
    findPlayer();
    return;
  }
  const float dt = engine().time().deltaTime();
  const engine::Vec3 targetPosition = target->transform().position();
  const float dx = targetPosition.x - lastTargetPosition.x;
  // The threshold is distance per frame, not speed: at 60 frames a second, 0.1 means about 6 units
  // a second.
  if (std::abs(dx) > lookAheadMoveThreshold) {
    lookAheadPos = {lookAheadFactor * engine::sign(dx), 0, 0};
  } else {
    // Slow or no movement lets the offset shrink steadily; at the defaults, 3 units at 0.5 a
    // second take 6 seconds.
    lookAheadPos =
        engine::moveTowards(lookAheadPos, engine::Vec3::zero(), dt * lookAheadReturnSpeed);
  }
  const engine::Vec3 goal = targetPosition + lookAheadPos + engine::Vec3{0, 0, offsetZ};
  engine::Vec3 next =
      engine::smoothDamp(transform().position(), goal, currentVelocity, damping, dt);
  // Clamped after smoothing, so an overshoot cannot take the camera below the limit either.
  if (next.y < yPosRestriction) next.y = yPosRestriction;
  transform().setPosition(next);
  lastTargetPosition = targetPosition;
}

void FollowCamera::findPlayer() {
  const double now = engine().time().time();
  if (now < nextTimeToSearch) return;
  if (engine::SceneObject* player = engine().findWithTag("Player")) target = player;
  nextTimeToSearch = now + kSearchIntervalSeconds;
}

void FollowCamera::reset() {
  transform().setPosition({0, 0, -10});
  follow = false;
  lastTargetPosition = {};
  currentVelocity = {};
  lookAheadPos = {};
}

void FollowCamera::registerType(engine::TypeRegistry& types) {
  using T = FollowCamera;
  types.add<T>("FollowCamera")
      .field("target", &T::target)
      .field("damping", &T::damping)
      .field("lookAheadFactor", &T::lookAheadFactor)
      .field("lookAheadReturnSpeed", &T::lookAheadReturnSpeed)
      .field("lookAheadMoveThreshold", &T::lookAheadMoveThreshold)
      .field("yPosRestriction", &T::yPosRestriction)
      .field("follow", &T::follow)
      .operation("reset", &T::reset);
}

}  // namespace game
