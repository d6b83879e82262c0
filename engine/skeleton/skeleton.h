#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/skeleton/affine2.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

/// One posed instance of skeleton data: the current local values of every bone and slot
/// and the bones' transforms in skeleton space (computed parent first by
/// updateWorldTransforms). It shares the data it was made from.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  /// The current values; animations write them, updateWorldTransforms reads them.
  SkeletonPose& pose() { return pose_; }
  const SkeletonPose& pose() const { return pose_; }
  void setToRestPose() { pose_ = data_->restPose; }

  /// -1 when there is none.
  int findBone(std::string_view name) const { return data_->findBone(name); }

  /// Recomputes every bone's skeleton-space transform from the current pose.
  void updateWorldTransforms();
  /// Recomputes one bone's transform from its parent's current one.
  void updateWorldTransform(int bone);
  /// The bone's transform in skeleton space as of the last update.
  const Affine2& boneTransform(int bone) const { return world_[bone]; }
  Vec2 boneWorldPosition(int bone) const { return world_[bone].translation(); }
  /// Moves the bone (through its local translation) so that its origin lands on a point in
  /// skeleton space; its parent's transform must be current. Its children follow only after
  /// their transforms are updated.
  void setBoneWorldPosition(int bone, Vec2 skeletonPoint);

 private:
  std::shared_ptr<const SkeletonData> data_;
  SkeletonPose pose_;
  std::vector<Affine2> world_;
};

}  // namespace engine
