#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class BoneRig;

/// Base of components that move a bone rig's bone objects. While enabled it is attached to
/// the first BoneRig on its object or above it, which calls constrain() every frame after
/// copying the animated bones to their objects and before writing the objects back into
/// the bones. Subclasses that override onEnable or onDisable call the base's.
class BoneConstraint : public Component {
 public:
  /// Moves bone objects (through their transforms); runs in the rig's late step.
  virtual void constrain(BoneRig& rig) = 0;
  /// The rig it is attached to, or null.
  BoneRig* rig() const { return rig_.get(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class BoneRig;
  Handle<BoneRig> rig_;
};

}  // namespace engine
