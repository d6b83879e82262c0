#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene_event.h"

namespace engine {
class RectTransform;
class Rigidbody2D;
class TypeRegistry;
}  // namespace engine

namespace game {

class DragSceneObject;
class DropSlot;

/// A draggable thing that belongs in one kind of DropSlot. It needs a DragSceneObject and a
/// Rigidbody2D on its object (no gravity for a table seen from above). Picked up it grows by
/// `liftScale` (onPicked); released with its centre over a slot that takes it, it snaps into
/// the slot's middle and stays (onPlaced); over a slot that does not, the physics engine
/// pushes it gently back towards its home at `pushBackSpeed`, slowed by the body's drag
/// (onRefused); released inside solid scenery (a collider with no body: a wall, the
/// corner kept clear round a button) it glides home over `homeSeconds`; released elsewhere
/// it rests where it was let go.
class DropItem : public engine::Component {
 public:
  std::string key;
  float liftScale = 1.15f;
  float snapSeconds = 0.25f;
  /// World units per second.
  float pushBackSpeed = 6;
  float homeSeconds = 0.6f;
  /// World units.
  float edgeMargin = 0.5f;
  engine::Handle<engine::RectTransform> keepClearOf;
  /// World units.
  float keepClearMargin = 2;
  engine::SceneEvent onPicked;
  engine::SceneEvent onPlaced;
  engine::SceneEvent onRefused;

  bool isPlaced() const { return static_cast<bool>(placedIn_); }
  DropSlot* placedIn() const { return placedIn_.get(); }
  bool isDragged() const { return dragging_; }
  /// Where sendHome brings it: where it stood at the start unless changed.
  engine::Vec3 home() const { return home_; }
  void setHome(engine::Vec3 at) { home_ = at; }
  /// Out of its slot and back home over `seconds`, free to be dragged again.
  void sendHome(float seconds);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void released();
  /// The slot whose mouth holds the point, if any.
  DropSlot* slotAt(engine::Vec2 point) const;
  bool insideScenery(engine::Vec2 point) const;
  /// Past the view's edge or by the element kept clear: no place to leave a thing.
  bool outOfReach(engine::Vec2 point) const;
  void snapInto(DropSlot& slot);
  void pushAwayFrom(DropSlot& slot);
  void setScale(float factor, float seconds);

  engine::Handle<DragSceneObject> drag_;
  engine::Handle<engine::Rigidbody2D> body_;
  engine::Handle<DropSlot> placedIn_;
  engine::Vec3 home_{};
  engine::Vec3 restScale_{1, 1, 1};
  bool dragging_ = false;
};

}  // namespace game
