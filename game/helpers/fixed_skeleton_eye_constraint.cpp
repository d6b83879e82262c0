/*
 * Shifts eye objects towards a target. Rest positions are stored once in this object's local
 * space, then turned back into world space on each pass, so the eyes keep following the character
 * as it moves.
 */
#include "game/helpers/fixed_skeleton_eye_constraint.h"

#include "engine/core/engine.h"
#include "engine/core/math/bounds.h"
#include "engine/core/math/math_utils.h"
#include "engine/core/type_registry.h"

namespace Helpers {

void FixedSkeletonEyeConstraint::onCreate() {
  origins.clear();
  // Eyes may be left out while a character is set up: then there is nothing to move.
  if (eyes.empty()) return;
  engine::Bounds box;
  bool first = true;
  for (const auto& eye : eyes) {
    const engine::Vec3 rest =
        eye ? transform().inverseTransformPoint(eye->transform().position()) : engine::Vec3{};
    // An unset eye still gets an entry, so origins and eyes share their indices.
    origins.push_back(rest);
    if (first) {
      box = engine::Bounds{rest, engine::Vec3::zero()};
      first = false;
    } else {
      box.encapsulate(rest);
    }
  }
  centerPoint = box.center;
}

void FixedSkeletonEyeConstraint::constrain(engine::BoneRig&) {
  if (origins.empty()) return;
  if (target) targetPosition = target->transform().position();
  engine::Vec3 d = targetPosition - transform().transformPoint(centerPoint);
  // All eyes share this offset and so move in parallel. With radius 0.5, a target 3 units away
  // shifts them by 0.5, one 0.4 units away by 0.2.
  d = engine::clampLength(d, 1);
  const float step = speed * engine().time().deltaTime();
  for (std::size_t i = 0; i < eyes.size() && i < origins.size(); ++i) {
    engine::SceneObject* eye = eyes[i].get();
    if (!eye) continue;
    const engine::Vec3 goal = transform().transformPoint(origins[i]) + d * radius;
    eye->transform().setPosition(engine::moveTowards(eye->transform().position(), goal, step));
  }
}

void FixedSkeletonEyeConstraint::registerType(engine::TypeRegistry& types) {
  using T = FixedSkeletonEyeConstraint;
  types.add<T>("FixedSkeletonEyeConstraint")
      .field("eyes", &T::eyes)
      .field("radius", &T::radius)
      .field("target", &T::target)
      .field("targetPosition", &T::targetPosition)
      .field("speed", &T::speed);
}

}  // namespace Helpers
