#pragma once

namespace engine {

class Skeleton;

/// A component that plays a skeleton: the bone rig finds it on its object. Points of the
/// skeleton's space map to the object's local space scaled by localUnitsPerSkeletonUnit.
class SkeletonHost {
 public:
  virtual ~SkeletonHost() = default;
  /// The posed skeleton (made on first use).
  virtual Skeleton& hostedSkeleton() = 0;
  virtual float localUnitsPerSkeletonUnit() const { return 1; }
};

}  // namespace engine
