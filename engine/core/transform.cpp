/*
 * Derives world placement from local values by walking up the owner's parents on each call. World
 * setters convert through the parent and store the local result. Each local change takes a new
 * stamp from the engine, and eulerAngles compares the largest stamp on the chain with the one it
 * last saw to decide whether its cached angles still hold.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
// A zero scale flattens its axis, so the original coordinate cannot be recovered; 0 keeps infinity
// and NaN out of the result.
float safeDivide(float a, float b) {
  return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

void Transform::touch() {
  stamp_ = owner_.engine().nextTransformStamp();
}

std::uint64_t Transform::hierarchyStamp() const {
  std::uint64_t stamp = stamp_;
  for (const SceneObject* p = owner_.parent(); p; p = p->parent()) {
    // The maximum is enough because stamps only grow: with 5 here and 9 above the result is 9, and
    // a later change to either brings a larger one.
    stamp = std::max(stamp, p->transform().stamp_);
  }
  return stamp;
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 worldPosition) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(worldPosition) : worldPosition;
  touch();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
  localEuler_ = degrees;
  localEulerKnown_ = true;
  localRotation_ = Quaternion::fromEuler(degrees);
  touch();
}

void Transform::setLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  localEulerKnown_ = false;
  touch();
}

Vec3 Transform::localEulerAngles() const {
  if (!localEulerKnown_) {
    localEuler_ = localRotation_.toEuler();
    localEulerKnown_ = true;
  }
  return localEuler_;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion q) {
  const Transform* p = parent();
  // Solves parent * local = q for local; quaternion products depend on order, so the inverse goes
  // on the left.
  setLocalRotation(p ? p->rotation().inverse() * q : q);
}

Vec3 Transform::eulerAngles() const {
  const Transform* p = parent();
  if (!p) return localEulerAngles();
  const std::uint64_t stamp = hierarchyStamp();
  if (!worldEulerKnown_ || stamp != worldEulerStamp_) {
    worldEuler_ = rotation().toEuler();
    worldEulerStamp_ = stamp;
    worldEulerKnown_ = true;
  }
  return worldEuler_;
}

void Transform::setEulerAngles(Vec3 degrees) {
  const Transform* p = parent();
  if (!p) {
    setLocalEulerAngles(degrees);
    return;
  }
  setLocalRotation(p->rotation().inverse() * Quaternion::fromEuler(degrees));
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotation, then translation. Unrotated, with scale 2 and position x = 1, a local x
  // of 3 becomes 7.
  const Vec3 inParent = localPosition_ + localRotation_.rotate(local.scaled(localScale_));
  const Transform* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  // Undoes the outermost parent first, then each level in the reverse order of transformPoint: 7 -
  // 1 = 6, and 6 / 2 = 3.
  const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.inverse().rotate(inParent - localPosition_);
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

}  // namespace engine
