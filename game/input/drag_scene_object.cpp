/*
 * Carries an object with the one finger that grabbed it, from Began through each Pressed to Ended.
 * dragFingerId ties the three together: -1 means free, and pressed or ended calls from another
 * finger are ignored. With a rigid body the motion goes through the body and the release reports a
 * velocity; without one the transform is set directly.
 */
#include "game/input/drag_scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/report_error.h"
#include "engine/core/type_registry.h"
#include "game/input/point_query.h"

namespace game {

void DragSceneObject::onStart() {
  TouchHandlerInterface::onStart();
  rigidbody2D = getComponent<engine::Rigidbody2D>();
  if (rigidbody2D) rigidbodyType2D = rigidbody2D->getBodyType();
}

void DragSceneObject::placeTarget(engine::Vec2 touchPosition) {
  positionTemp = engine::Vec3(touchPosition, transform().position().z);
  if (dragType == DragType::Delta) {
    positionTemp.x += touchDelta.x;
    positionTemp.y += touchDelta.y;
  }
}

void DragSceneObject::onTouchBegan(int finger, engine::Vec2 position) {
  touchOn = queryPoint(engine(), position);
  if (!touchOn || touchOn->object != &object() || isTouch() || isTakenByUi(finger)) return;
  dragFingerId = finger;
  if (engine::Rigidbody2D* body = rigidbody2D.get()) {
    body->setConstraints(engine::BodyConstraints::FreezeRotation);
    body->setAngularVelocity(0);
    body->setRotation(0);
    body->setVelocity({0, 0});
    lastTouchPosition = position;
  }
  // Example: an object at (5, 2) grabbed at (4, 1) stores (1, 1), so a finger at (7, 3) later puts
  // it at (8, 4).
  if (dragType == DragType::Delta) touchDelta = transform().position().xy() - position;
}

void DragSceneObject::onTouchPressed(int finger, engine::Vec2 position) {
  if (finger != dragFingerId || !isTouch()) return;
  placeTarget(position);
  engine::Rigidbody2D* body = rigidbody2D.get();
  if (!body) {
    transform().setPosition(positionTemp);
    return;
  }
  body->movePosition(positionTemp.xy());
  body->setVelocity({0, 0});
  // Covers only the latest step, not the whole drag: 0.2 units in 0.02 seconds gives 10 units per
  // second.
  finalVelocity = (position - lastTouchPosition) / engine().time().deltaTime();
  lastTouchPosition = position;
}

void DragSceneObject::onTouchEnded(int finger, engine::Vec2 position) {
  if (finger != dragFingerId || !isTouch()) return;
  placeTarget(position);
  if (engine::Rigidbody2D* body = rigidbody2D.get()) {
    body->movePosition(positionTemp.xy());
    // Type and constraints are restored before the callback, so that the callback can set its own,
    // as DropItem does, without having them overwritten.
    body->setBodyType(rigidbodyType2D);
    body->setConstraints(engine::BodyConstraints::None);
    // Guarded here: a callback that throws must not leave the object held by a finger id
    // that a later touch reuses.
    if (onEndDragCallback) {
      engine::guardedCall(engine().log(), "end of drag callback on \"" + object().path() + "\"",
                          [&] { onEndDragCallback(finalVelocity); });
    }
  } else {
    transform().setPosition(positionTemp);
  }
  // Freed last, so isTouch() is still true inside the callback.
  dragFingerId = -1;
}

void DragSceneObject::registerType(engine::TypeRegistry& types) {
  types.addEnum<DragType>({{"Pivot", DragType::Pivot}, {"Delta", DragType::Delta}});
  types.add<DragSceneObject>("DragSceneObject").field("dragType", &DragSceneObject::dragType);
}

}  // namespace game
