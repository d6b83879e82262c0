#pragma once

#include <functional>
#include <optional>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/input/touch_handler_interface.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// How a dragged object follows its finger.
enum class DragType {
  Pivot = 0,  // the object's position is put on the finger
  Delta = 1,  // the offset between object and finger at grab time is kept
};

/// Called when a drag of an object with a rigid body ends, with the finger's last
/// velocity in world units per second.
using OnEndDragCallback = std::function<void(engine::Vec2 finalVelocity)>;

/// Lets a finger that goes down on this object's own collider carry the object until it
/// lifts. With a 2D rigid body on the object the body is moved by the physics engine and
/// the release reports the finger's last velocity; without one the object is placed.
/// Ignores UI elements above it (but not a press a UI handler took, such as a button's)
/// and fingers that slide onto it.
class DragSceneObject : public TouchHandlerInterface {
 public:
  DragType dragType = DragType::Pivot;

  /// True while a finger drags the object.
  bool isTouch() const { return dragFingerId != -1; }
  /// Replaces the release callback; it runs only for objects with a rigid body. It is
  /// called from inside the touch dispatch, so it must not outlive what it captures:
  /// capture handles.
  void setOnEndDragCallback(OnEndDragCallback callback) { onEndDragCallback = std::move(callback); }

  void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) override;
  void ontouchStationary(int, engine::Vec2) override {}
  void onTouchMoved(int, engine::Vec2) override {}
  void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) override;
  void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) override;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

  engine::Handle<engine::Rigidbody2D> rigidbody2D;

 private:
  void placeTarget(engine::Vec2 touchPosition);

  OnEndDragCallback onEndDragCallback;
  std::optional<engine::PointHit> touchOn;
  int dragFingerId = -1;
  engine::Vec3 positionTemp{};
  engine::Vec2 lastTouchPosition{};
  engine::Vec2 finalVelocity{};
  engine::Vec2 touchDelta{};
  engine::BodyType rigidbodyType2D = engine::BodyType::Dynamic;
};

}  // namespace game
