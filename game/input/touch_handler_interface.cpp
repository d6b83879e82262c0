#include "game/input/touch_handler_interface.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/dispatch/ui_under_point.h"

namespace game {
namespace {
enum Operation { kBegan, kStationary, kMoved, kEnded, kPressed };
}  // namespace

void subscribeListener(TouchChannels& ch, TouchHandlerInterface& l) {
  TouchHandlerInterface* p = &l;
  ch.touchBegan.subscribe(p, kBegan, [p](int f, engine::Vec2 v) { p->onTouchBegan(f, v); });
  ch.touchStationary.subscribe(p, kStationary,
                               [p](int f, engine::Vec2 v) { p->ontouchStationary(f, v); });
  ch.touchMoved.subscribe(p, kMoved, [p](int f, engine::Vec2 v) { p->onTouchMoved(f, v); });
  ch.touchEnded.subscribe(p, kEnded, [p](int f, engine::Vec2 v) { p->onTouchEnded(f, v); });
  ch.touchPressed.subscribe(p, kPressed, [p](int f, engine::Vec2 v) { p->onTouchPressed(f, v); });
}

void unsubscribeListener(TouchChannels& ch, TouchHandlerInterface& l) {
  ch.touchBegan.unsubscribe(&l, kBegan);
  ch.touchStationary.unsubscribe(&l, kStationary);
  ch.touchMoved.unsubscribe(&l, kMoved);
  ch.touchEnded.unsubscribe(&l, kEnded);
  ch.touchPressed.unsubscribe(&l, kPressed);
}

void TouchHandlerInterface::onStart() {
  if (TouchHandlerExtended* dispatcher = TouchHandlerExtended::instance.get()) {
    dispatcher->setTouchHandlerInterface(*this);
  }
}

void TouchHandlerInterface::onDestroy() {
  if (TouchHandlerExtended* dispatcher = TouchHandlerExtended::instance.get()) {
    dispatcher->removeTouchHandlerInterface(*this);
  }
  releaseFinger(actualTouchFingerId);
}

bool TouchHandlerInterface::isPointerOverUIObject() const {
  auto* input = engine().service<engine::Input>();
  return input && isUiUnderScreenPoint(engine(), input->mousePosition());
}

bool TouchHandlerInterface::holdsFinger(int fingerId) {
  return std::find(fingerIds.begin(), fingerIds.end(), fingerId) != fingerIds.end();
}

void TouchHandlerInterface::releaseFinger(int fingerId) {
  auto it = std::find(fingerIds.begin(), fingerIds.end(), fingerId);
  if (it != fingerIds.end()) fingerIds.erase(it);
}

}  // namespace game
