#include "engine/core/owner_life.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

OwnerLife::OwnerLife(const EngineObject& owner)
    : token_(owner.lifeToken()), owner_(&owner), kind_(Kind::Other) {
  if (const auto* c = dynamic_cast<const Component*>(&owner)) {
    kind_ = Kind::Component;
    owner_ = c;
  } else if (const auto* o = dynamic_cast<const SceneObject*>(&owner)) {
    kind_ = Kind::Object;
    owner_ = o;
  }
}

bool OwnerLife::gone() const {
  if (kind_ == Kind::Nothing) return false;
  if (token_.expired()) return true;
  // The token lives, so the owner does too; one whose destruction was asked for is done.
  if (kind_ == Kind::Component) return static_cast<const Component*>(owner_)->isDoomed();
  if (kind_ == Kind::Object) return static_cast<const SceneObject*>(owner_)->isDoomed();
  return false;
}

}  // namespace engine
