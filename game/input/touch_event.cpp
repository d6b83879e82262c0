#include "game/input/touch_event.h"

#include "engine/core/engine.h"
#include "game/input/point_query.h"
#include "game/input/touch_handler.h"

namespace game {
namespace {
enum Operation { kBegan, kPressed, kEnded };
}  // namespace

void TouchEvent::onStart() {
  TouchHandler::Init(engine());
  TouchHandler& dispatcher = *TouchHandler::instance;
  dispatcher.touchBegan().subscribe(this, kBegan, [this](int f, engine::Vec2 p) { began(f, p); });
  dispatcher.touchPressed().subscribe(this, kPressed,
                                      [this](int f, engine::Vec2 p) { pressed(f, p); });
  dispatcher.touchEnded().subscribe(this, kEnded, [this](int f, engine::Vec2 p) { ended(f, p); });
  fingerId = -1;
}

void TouchEvent::onDestroy() {
  if (TouchHandler* dispatcher = TouchHandler::instance.get()) {
    dispatcher->touchBegan().unsubscribe(this, kBegan);
    dispatcher->touchPressed().unsubscribe(this, kPressed);
    dispatcher->touchEnded().unsubscribe(this, kEnded);
  }
}

bool TouchEvent::hitsAnObjectOfMyName(engine::Vec2 position) {
  raycastHit2D = queryPoint(engine(), position);
  if (!raycastHit2D) return false;
  const engine::SceneObject* hit =
      raycastHit2D->bodyObject ? raycastHit2D->bodyObject : raycastHit2D->object;
  return hit && hit->name() == object().name();
}

void TouchEvent::began(int finger, engine::Vec2 position) {
  if (fingerId != -1) return;
  if (hitsAnObjectOfMyName(position)) {
    onTouchBegan.invoke(engine().log());
    fingerId = finger;
  }
}

void TouchEvent::pressed(int, engine::Vec2 position) {
  if (fingerId == -1) return;
  if (hitsAnObjectOfMyName(position)) {
    onTouchPressed.invoke(engine().log());
  } else {
    onTouchEnded.invoke(engine().log());
    fingerId = -1;
  }
}

void TouchEvent::ended(int, engine::Vec2 position) {
  if (fingerId == -1) return;
  if (hitsAnObjectOfMyName(position)) {
    onTouchEnded.invoke(engine().log());
    onTouchClick.invoke(engine().log());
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
