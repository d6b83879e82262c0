/*
 * Ties listeners to a dispatcher's channels and keeps track of the fingers they hold. onStart
 * subscribes the five operations and keeps the ids, which onDestroy gives back. Held fingers live
 * in one list in the engine's TouchRoute, so a listener can see that another one already has a
 * finger.
 */
#include "game/input/touch_handler_interface.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "game/input/dispatch/touch_route.h"
#include "game/input/dispatch/ui_under_point.h"
#include "game/input/touch_handler_extended.h"

namespace game {
TouchSubscriptionIds subscribeListener(TouchChannels& ch, TouchHandlerInterface& l) {
  // The lambdas keep this raw pointer, so the listener must outlive its subscriptions.
  TouchHandlerInterface* p = &l;
  TouchSubscriptionIds ids;
  ids.began = ch.touchBegan.subscribe(p, [p](int f, engine::Vec2 v) { p->onTouchBegan(f, v); });
  ids.stationary =
      ch.touchStationary.subscribe(p, [p](int f, engine::Vec2 v) { p->ontouchStationary(f, v); });
  ids.moved = ch.touchMoved.subscribe(p, [p](int f, engine::Vec2 v) { p->onTouchMoved(f, v); });
  ids.ended = ch.touchEnded.subscribe(p, [p](int f, engine::Vec2 v) { p->onTouchEnded(f, v); });
  ids.pressed =
      ch.touchPressed.subscribe(p, [p](int f, engine::Vec2 v) { p->onTouchPressed(f, v); });
  return ids;
}

void unsubscribeListener(TouchChannels& ch, const TouchSubscriptionIds& ids) {
  ch.touchBegan.unsubscribe(ids.began);
  ch.touchStationary.unsubscribe(ids.stationary);
  ch.touchMoved.unsubscribe(ids.moved);
  ch.touchEnded.unsubscribe(ids.ended);
  ch.touchPressed.unsubscribe(ids.pressed);
}

void TouchHandlerInterface::onStart() {
  // Without a dispatcher the listener stays unsubscribed and nothing here tries again, so the
  // dispatcher must exist before this runs.
  if (TouchHandlerExtended* dispatcher = TouchHandlerExtended::of(engine())) {
    touchSubscriptions_ = dispatcher->setTouchHandlerInterface(*this);
  }
}

void TouchHandlerInterface::onDestroy() {
  if (TouchHandlerExtended* dispatcher = TouchHandlerExtended::of(engine())) {
    dispatcher->removeTouchHandlerInterface(touchSubscriptions_);
  }
  touchSubscriptions_ = {};
  // A finger still held would otherwise stay in the shared list and look taken to other listeners.
  releaseFinger(actualTouchFingerId);
}

const std::vector<int>& TouchHandlerInterface::heldFingers(engine::Engine& engine) {
  return TouchRoute::of(engine).heldFingers();
}

bool TouchHandlerInterface::isPointerOverUIObject(int touchFingerId) const {
  return TouchRoute::of(engine()).underUi(engine(), touchFingerId);
}

bool TouchHandlerInterface::isTakenByUi(int touchFingerId) const {
  return TouchRoute::of(engine()).takenByUi(engine(), touchFingerId);
}

bool TouchHandlerInterface::isPointerOverUIObject() const {
  const auto* input = engine().service<engine::Input>();
  // Tests the UI under the primary pointer directly, where the per-finger form asks TouchRoute.
  // Without an input service the answer is false.
  return input && isUiUnderPointer(*input, input->primaryPointer().id);
}

bool TouchHandlerInterface::holdsFinger(int fingerId) const {
  const std::vector<int>& held = heldFingers(engine());
  return std::find(held.begin(), held.end(), fingerId) != held.end();
}

void TouchHandlerInterface::holdFinger(int fingerId) {
  // Adds without checking for duplicates, so callers ask holdsFinger first.
  TouchRoute::of(engine()).heldFingers().push_back(fingerId);
}

void TouchHandlerInterface::releaseFinger(int fingerId) {
  std::vector<int>& held = TouchRoute::of(engine()).heldFingers();
  auto it = std::find(held.begin(), held.end(), fingerId);
  // Removes one entry at most: releasing 0 from 0, 2, 0 leaves 2, 0. An id that is not in the list
  // is ignored.
  if (it != held.end()) held.erase(it);
}

}  // namespace game
