/*
 * Lets one finger at a time enter and leave an object. Began and pressed refresh touchOn with a
 * point query and may enter; pressed and ended may leave. isOutSceneObject guards both ways, and
 * the shared list of held fingers keeps a finger from entering a second object.
 */
#include "game/input/touch_scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/input/point_query.h"

namespace game {

bool TouchSceneObject::hitsThisObject() const {
  // Compares the hit's own object, not its bodyObject, so a hit on another object of the same body
  // does not count.
  return touchOn && touchOn->object == &object();
}

void TouchSceneObject::enter(int finger, engine::Vec2 position) {
  isOutSceneObject = false;
  holdFinger(finger);
  onTouched.invoke(engine());
  if (touchBeganCallback) touchBeganCallback(finger, position);
  actualTouchFingerId = finger;
}

void TouchSceneObject::leave(int finger, engine::Vec2 position) {
  isOutSceneObject = true;
  offTouched.invoke(engine());
  if (touchEndedCallback) touchEndedCallback(finger, position);
  // Needs the stored id, so it comes before the reset to -1.
  releaseFinger(actualTouchFingerId);
  actualTouchFingerId = -1;
}

void TouchSceneObject::onTouchBegan(int finger, engine::Vec2 position) {
  touchOn = queryPoint(engine(), position);
  if (hitsThisObject() && !holdsFinger(finger) && isOutSceneObject && passesUiTest(finger)) {
    enter(finger, position);
  }
}

void TouchSceneObject::onTouchPressed(int finger, engine::Vec2 position) {
  touchOn = queryPoint(engine(), position);
  if (hitsThisObject()) {
    // With touchFromOut a finger that came down elsewhere can slide on and enter.
    if (!holdsFinger(finger) && touchFromOut && isOutSceneObject && passesUiTest(finger)) {
      enter(finger, position);
    }
  } else if (finger == actualTouchFingerId && !isOutSceneObject) {
    leave(finger, position);
  }
}

void TouchSceneObject::onTouchEnded(int finger, engine::Vec2 position) {
  // No point query here: lifting ends the hold wherever the finger is.
  if (finger == actualTouchFingerId && !isOutSceneObject) leave(finger, position);
}

void TouchSceneObject::registerType(engine::TypeRegistry& types) {
  types.add<TouchSceneObject>("TouchSceneObject")
      .field("touchFromOut", &TouchSceneObject::touchFromOut)
      .field("onTouched", &TouchSceneObject::onTouched)
      .field("offTouched", &TouchSceneObject::offTouched)
      .operation("setThroughUI", &TouchSceneObject::setThroughUI);
}

}  // namespace game
