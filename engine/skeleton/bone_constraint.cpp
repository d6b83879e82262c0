/*
 * Keeps a constraint's attachment in step with its enabled state: enabling attaches it, disabling
 * detaches it.
 */
#include "engine/skeleton/bone_constraint.h"

#include "engine/skeleton/bone_rig.h"

namespace engine {

void BoneConstraint::onEnable() {
  if (BoneRig* r = getComponentInParent<BoneRig>()) r->attach(*this);
}

void BoneConstraint::onDisable() {
  if (BoneRig* r = rig_.get()) r->detach(*this);
}

}  // namespace engine
