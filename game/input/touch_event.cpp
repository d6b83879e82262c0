/*
 * Turns the older dispatcher's began, pressed and ended events into scene events for objects
 * recognised by name. A touch that begins on such an object stores its finger in fingerId, and -1
 * there means that no press is under way. The handlers share hitsAnObjectOfMyName, which asks
 * physics afresh and leaves its answer in raycastHit2D.
 */
#include "game/input/touch_event.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/input/dispatch/touch_route.h"
#include "game/input/point_query.h"
#include "game/input/touch_handler.h"

namespace game {
void TouchEvent::onStart() {
  // Has to come first: it makes the dispatcher that the next line dereferences.
  TouchHandler::Init(engine());
  TouchHandler& dispatcher = *TouchHandler::of(engine());
  subscriptions_.began =
      dispatcher.touchBegan().subscribe(this, [this](int f, engine::Vec2 p) { began(f, p); });
  subscriptions_.pressed =
      dispatcher.touchPressed().subscribe(this, [this](int f, engine::Vec2 p) { pressed(f, p); });
  subscriptions_.ended =
      dispatcher.touchEnded().subscribe(this, [this](int f, engine::Vec2 p) { ended(f, p); });
  fingerId = -1;
}

void TouchEvent::onDestroy() {
  if (TouchHandler* dispatcher = TouchHandler::of(engine())) {
    dispatcher->touchBegan().unsubscribe(subscriptions_.began);
    dispatcher->touchPressed().unsubscribe(subscriptions_.pressed);
    dispatcher->touchEnded().unsubscribe(subscriptions_.ended);
  }
  subscriptions_ = {};
}

bool TouchEvent::hitsAnObjectOfMyName(engine::Vec2 position) {
  raycastHit2D = queryPoint(engine(), position);
  if (!raycastHit2D) return false;
  // A collider that belongs to a body counts as the body's object, so the name compared is the
  // body's and not that of the part hit.
  const engine::SceneObject* hit =
      raycastHit2D->bodyObject ? raycastHit2D->bodyObject : raycastHit2D->object;
  return hit && hit->name() == object().name();
}

void TouchEvent::began(int finger, engine::Vec2 position) {
  // UI elements in front do not stop it, but a press a UI handler took is the UI's.
  if (fingerId != -1 || TouchRoute::of(engine()).takenByUi(engine(), finger)) return;
  if (hitsAnObjectOfMyName(position)) {
    onTouchBegan.invoke(engine());
    fingerId = finger;
  }
}

void TouchEvent::pressed(int, engine::Vec2 position) {
  // Only began starts a press, so a finger that slides on from elsewhere is ignored.
  if (fingerId == -1) return;
  if (hitsAnObjectOfMyName(position)) {
    onTouchPressed.invoke(engine());
  } else {
    onTouchEnded.invoke(engine());
    fingerId = -1;
  }
}

void TouchEvent::ended(int, engine::Vec2 position) {
  if (fingerId == -1) return;
  if (hitsAnObjectOfMyName(position)) {
    onTouchEnded.invoke(engine());
    // The click follows the end event. A press that slid off was already ended in pressed, which
    // resets fingerId, so it gives no click.
    onTouchClick.invoke(engine());
    fingerId = -1;
  }
}

void TouchEvent::registerType(engine::TypeRegistry& types) {
  types.add<TouchEvent>("TouchEvent")
      .field("onTouchBegan", &TouchEvent::onTouchBegan)
      .field("onTouchPressed", &TouchEvent::onTouchPressed)
      .field("onTouchEnded", &TouchEvent::onTouchEnded)
      .field("onTouchClick", &TouchEvent::onTouchClick);
}

}  // namespace game
