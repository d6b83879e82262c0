#pragma once

#include <cstdint>

#include "engine/core/math/quaternion.h"
#include "engine/core/math/vec3.h"

namespace engine {

class SceneObject;

/// Placement of a scene object: local position, rotation and scale relative to its
/// parent, and the world values derived from them. Euler angles read back exactly as
/// they were last written.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
  }
  Vec3 position() const;
  void setPosition(Vec3 worldPosition);

  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Quaternion rotation() const;
  void setRotation(Quaternion q);

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
  }
  /// The product of the scales up the parent chain (rotation ignored).
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  /// Changes whenever this transform or one above it changes, or the object moves to
  /// another parent: what depends on the world placement compares it with the stamp it
  /// last saw instead of working the placement out again. Stamps only grow.
  std::uint64_t hierarchyStamp() const;
  /// Called by the scene object when its parent changes.
  void parentChanged() { touch(); }

 private:
  void touch();

  SceneObject& owner_;
  Vec3 localPosition_{};
  // Angles set as a rotation are worked out (atan2) only when read.
  mutable Vec3 localEuler_{};
  mutable bool localEulerKnown_ = true;
  Quaternion localRotation_ = Quaternion::identity();
  Vec3 localScale_ = Vec3::one();
  std::uint64_t stamp_ = 0;
  // World Euler angles of a child, worked out (atan2) once per change of the chain.
  mutable Vec3 worldEuler_{};
  mutable std::uint64_t worldEulerStamp_ = 0;
  mutable bool worldEulerKnown_ = false;
};

}  // namespace engine
