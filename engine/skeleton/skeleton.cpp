/*
 * Turns local bone values into skeleton-space transforms; world_ lags behind a pose edit until it
 * is updated.
 */
#include "engine/skeleton/skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), pose_(data_->restPose), world_(data_->bones.size()) {
  updateWorldTransforms();
}

void Skeleton::updateWorldTransforms() {
  // Parents come before their children in the data, so one pass in order suffices.
  for (std::size_t i = 0; i < world_.size(); ++i) updateWorldTransform(static_cast<int>(i));
}

void Skeleton::updateWorldTransform(int bone) {
  const BonePose& p = pose_.bones[bone];
  const Affine2 local = Affine2::fromTrs({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
  const int parent = data_->bones[bone].parent;
  world_[bone] = parent < 0 ? local : world_[parent] * local;
}

void Skeleton::setBoneWorldPosition(int bone, Vec2 skeletonPoint) {
  const int parent = data_->bones[bone].parent;
  // The pose stores local values, so the point goes into the parent's space: with an unturned,
  // unscaled parent at (5, 0), the point (7, 1) becomes (2, 1).
  const Vec2 local = parent < 0 ? skeletonPoint : world_[parent].inverse().apply(skeletonPoint);
  pose_.bones[bone].x = local.x;
  pose_.bones[bone].y = local.y;
  updateWorldTransform(bone);
}

}  // namespace engine
