#pragma once

#include "engine/core/component.h"
#include "engine/core/math/vec2.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Lets a child throw a dragged rigid body: on release the body takes the finger's last
/// velocity (times `strength`, capped at `maxSpeed`) instead of dropping dead. Needs a
/// DragSceneObject and a Rigidbody2D on the same object.
class ThrowOnRelease : public engine::Component {
 public:
  float strength = 1;
  /// World units per second; a frantic flick still lands on screen.
  float maxSpeed = 18;

  /// The velocity a release at finalVelocity gives the body.
  engine::Vec2 throwVelocity(engine::Vec2 finalVelocity) const;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void release(engine::Vec2 finalVelocity);
};

}  // namespace game
