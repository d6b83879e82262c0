#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"
#include "engine/skeleton/bone_constraint.h"

namespace engine {
class TypeRegistry;
}

namespace Helpers {

/// Makes a skeletal character's eyes look at a point: each eye bone object is pulled from
/// its rest position towards the target by at most `radius` world units (less for a target
/// nearer than one unit to the eyes' centre), moving at most `speed` units a second. Sits on
/// a bone object of the character's BoneRig, with the eyes among its children.
class FixedSkeletonEyeConstraint : public engine::BoneConstraint {
 public:
  std::vector<engine::Handle<engine::SceneObject>> eyes;
  float radius = 0.5f;
  /// Followed when set; otherwise targetPosition keeps its last value.
  engine::Handle<engine::SceneObject> target;
  engine::Vec3 targetPosition{};
  /// World units an eye may move per second.
  float speed = 10;

  void constrain(engine::BoneRig& rig) override;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;

 private:
  std::vector<engine::Vec3> origins;
  engine::Vec3 centerPoint{};
};

}  // namespace Helpers
