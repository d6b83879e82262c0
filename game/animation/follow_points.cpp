/*
 * Walks its object along a list of waypoints in x and y while z stays at the value it had at the
 * start. onCreate records the starting place, onStart or setPoints puts the object on a waypoint,
 * and onUpdate then steps towards targetWayPoint and picks the next one on arrival. The index and
 * targetWayPoint must change together, since movement reads only the latter.
 */
#include "game/animation/follow_points.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/math/math_utils.h"
#include "engine/core/math/quaternion.h"
#include "engine/core/type_registry.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTurnRate = 16;

}  // namespace

engine::Vec3 FollowPoints::waypointPosition(int index) const {
  const engine::SceneObject& p = *points.at(static_cast<std::size_t>(index));
  return p.transform().position();
}

void FollowPoints::onCreate() {
  originalPosition = transform().position();
  originalZ = originalPosition.z;
  currentWayPoint = 0;
  isPlay = playWhenCreated;
}

void FollowPoints::onStart() {
  if (!hasPath()) {
    // This also cancels playWhenCreated, so a path given later through setPoints needs Play()
    // before it moves.
    isPlay = false;
    return;
  }
  targetWayPoint = points[static_cast<std::size_t>(currentWayPoint)];
  transform().setPosition(waypointPosition(currentWayPoint));
}

void FollowPoints::onUpdate() {
  if (!hasPath() || !isPlay) return;
  const float dt = engine().time().deltaTime();
  const engine::Vec3 here = transform().position();
  const engine::Vec3 goal = targetWayPoint->transform().position();
  if (followWithAngle) {
    const engine::Vec3 d = goal - here;
    // Measured from the positive x axis, so a goal straight above gives 90 degrees; the sprite is
    // taken to face right when unrotated.
    const float angle = std::atan2(d.y, d.x) * kDegreesPerRadian;
    const engine::Quaternion wanted = engine::Quaternion::fromEuler({0, 0, angle});
    // Turns by a share of the remaining angle, about 0.27 a frame at 60 frames a second, which
    // eases the turn instead of snapping.
    transform().setRotation(engine::slerp(transform().rotation(), wanted, dt * kTurnRate));
  }
  const engine::Vec2 moved = engine::moveTowards(here.xy(), goal.xy(), speed * dt);
  transform().setPosition({moved.x, moved.y, originalZ});
  // The squared distance is compared, so arrival means within 0.00001 units.
  if ((moved - goal.xy()).sqrLength() >= 1e-10f) return;

  ++currentWayPoint;
  if (currentWayPoint >= static_cast<int>(points.size())) {
    // With three waypoints the index goes 0, 1, 2, and then 3 becomes 0 here, before the callback,
    // which may itself call setPoints.
    currentWayPoint = 0;
    if (onComplete) onComplete();
    if (typeTravel == TypeTravel::Restart) {
      const engine::Vec3 first = waypointPosition(0);
      transform().setPosition({first.x, first.y, originalZ});
    }
  }
  // The callback may have handed over a shorter list.
  if (currentWayPoint < static_cast<int>(points.size()))
    targetWayPoint = points[static_cast<std::size_t>(currentWayPoint)];
}

void FollowPoints::setPoints(std::vector<engine::Handle<engine::SceneObject>> list) {
  points = std::move(list);
  // Only the first call records the place Reset() returns to; later lists keep it, and the
  // original z with it.
  if (!isInit) {
    originalPosition = transform().position();
    originalZ = originalPosition.z;
    isInit = true;
  }
  if (!hasPath()) return;
  currentWayPoint = 0;
  targetWayPoint = points[0];
  const engine::Vec3 first = waypointPosition(0);
  transform().setPosition({first.x, first.y, originalZ});
}

void FollowPoints::Reset() {
  // Only the position changes: the current waypoint and the playing flag stay, so a playing object
  // heads on to the same target from here.
  transform().setPosition({originalPosition.x, originalPosition.y, originalZ});
}

void FollowPoints::registerType(engine::TypeRegistry& types) {
  using T = FollowPoints;
  types.addEnum<T::TypeTravel>(
      {{"Circle", T::TypeTravel::Circle}, {"Restart", T::TypeTravel::Restart}});
  types.add<T>("FollowPoints")
      .field("typeTravel", &T::typeTravel)
      .field("speed", &T::speed)
      .field("followWithAngle", &T::followWithAngle)
      .field("playWhenCreated", &T::playWhenCreated)
      .field("points", &T::points)
      .operation("Play", &T::Play)
      .operation("Stop", &T::Stop)
      .operation("Reset", &T::Reset)
      .operation("setSpeed", &T::setSpeed);
}

}  // namespace game
