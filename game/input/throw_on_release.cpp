/*
 * Turns the finger velocity reported by DragSceneObject into a throw. onStart installs release as
 * the drag's end callback, replacing one set earlier, and release writes the scaled and capped
 * velocity to the body. It takes effect because the drag writes no velocity after calling back.
 */
#include "game/input/throw_on_release.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody2d.h"
#include "game/input/drag_scene_object.h"

namespace game {

void ThrowOnRelease::onStart() {
  auto* drag = getComponent<DragSceneObject>();
  if (!drag || !getComponent<engine::Rigidbody2D>()) {
    engine().log().error("ThrowOnRelease on \"" + object().path() +
                         "\" needs a DragSceneObject and a Rigidbody2D on the same object");
    return;
  }
  drag->setOnEndDragCallback(
      engine::whileAlive(*this, [this](engine::Vec2 finalVelocity) { release(finalVelocity); }));
}

engine::Vec2 ThrowOnRelease::throwVelocity(engine::Vec2 finalVelocity) const {
  const engine::Vec2 v = finalVelocity * strength;
  const float speed = v.length();
  // The second test avoids a division by zero when maxSpeed is negative and the finger was still.
  if (speed <= maxSpeed || speed <= 0) return v;
  // Scaling the whole vector keeps its direction: with strength 1 and maxSpeed 18, (24, 0) is
  // multiplied by 0.75 and becomes (18, 0).
  return v * (maxSpeed / speed);
}

void ThrowOnRelease::release(engine::Vec2 finalVelocity) {
  // The callback stays installed while the component is disabled, so the check is made at release;
  // the body then keeps the zero velocity of the drag.
  if (!isActiveAndEnabled()) return;
  if (auto* body = getComponent<engine::Rigidbody2D>())
    body->setVelocity(throwVelocity(finalVelocity));
}

void ThrowOnRelease::registerType(engine::TypeRegistry& types) {
  types.add<ThrowOnRelease>("ThrowOnRelease")
      .field("strength", &ThrowOnRelease::strength)
      .field("maxSpeed", &ThrowOnRelease::maxSpeed);
}

}  // namespace game
