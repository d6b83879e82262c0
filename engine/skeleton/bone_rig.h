#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {

class BoneConstraint;
class SceneObject;
class Skeleton;
class SkeletonData;
class SkeletonHost;

/// Mirrors chosen bones of the skeleton on its object (a SkeletalAnimation or a
/// SkeletonGraphic) as scene objects, so that constraints and other components can work
/// with bones as objects. Each mirrored bone gets an object of the bone's name under the
/// object of its nearest mirrored ancestor bone (or under the rig's object); an object of
/// that name already there, or anywhere below the rig's object, is used instead, so scene
/// files can hold them and refer to them. Objects carry positions only.
///
/// In its late step (after the skeletons' per-frame step and the tweens, before drawing)
/// the rig: moves the objects of `bones` to their bones' animated positions; runs
/// constrain() of every attached, enabled BoneConstraint in attach order; then writes the
/// world position of every mirrored object back into its bone, parents first, so that
/// what the constraints did is drawn this frame. Objects of `overrideBones` are never
/// moved by the rig: they keep their place relative to their parent object and drive
/// their bones (eyes that a look-at constraint moves over several frames, say).
class BoneRig : public Component {
 public:
  /// Bones whose objects follow the animation.
  std::vector<std::string> bones;
  /// Bones that follow their objects.
  std::vector<std::string> overrideBones;

  /// The object mirroring the bone, or null (not mirrored, or not built yet).
  SceneObject* boneObject(std::string_view boneName) const;
  /// The skeleton it works on, or null when its object has no skeleton component.
  Skeleton* skeleton() const;

  /// Constraints attach themselves when enabled and detach when disabled.
  void attach(BoneConstraint& constraint);
  void detach(BoneConstraint& constraint);
  bool isAttached(const BoneConstraint& constraint) const;
  std::size_t attachedCount() const;

  /// Skeleton space to world and back, through the skeleton component's object.
  Vec3 skeletonToWorld(Vec2 skeletonPoint) const;
  Vec2 worldToSkeleton(Vec3 worldPoint) const;

  /// The rig's step (copy, constrain, write back); the late step runs it.
  void updateRig();

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  struct Mirror {
    int bone = -1;
    bool drivesBone = false;
    Handle<SceneObject> object;
  };

  SkeletonHost* host() const;
  /// Builds the mirrors when the bone lists or the skeleton data changed; false without a
  /// skeleton.
  bool ensureMirrors();
  void buildMirrors(const Skeleton& skeleton);

  std::vector<Mirror> mirrors_;    // by bone index: parents first
  std::vector<int> mirrorOfBone_;  // bone index -> index in mirrors_, or -1
  std::vector<std::string> builtBones_;
  std::vector<std::string> builtOverrides_;
  std::weak_ptr<const SkeletonData> builtFor_;
  bool built_ = false;
  bool reportedNoHost_ = false;
  std::vector<Handle<BoneConstraint>> constraints_;
};

}  // namespace engine
