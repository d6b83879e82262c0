#pragma once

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
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 position() const;
  void setPosition(Vec3 worldPosition);

  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 degrees);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Quaternion rotation() const;
  void setRotation(Quaternion q);

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  /// The product of the scales up the parent chain (rotation ignored).
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Quaternion localRotation_ = Quaternion::identity();
  Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
