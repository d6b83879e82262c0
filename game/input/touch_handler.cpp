/*
 * Polls touches each frame for its channel subscribers and for one directly called listener.
 * onUpdate builds a TouchPoll with a finger filter and a follow-up call, so for each touch the
 * channels run first and the listener second. Init creates the shared instance on demand.
 */
#include "game/input/touch_handler.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/input/dispatch/touch_poll.h"
#include "game/input/touch_handler_interface.h"

namespace game {

void TouchHandler::Init(engine::Engine& engine) {
  if (instance) return;
  // The instance is assigned only here, so a TouchHandler placed in a scene does not become the
  // shared one by itself.
  instance = engine.createObject("[TouchHandler]")->addComponent<TouchHandler>();
}

void TouchHandler::setTouchHandlerInterface(TouchHandlerInterface& listener) {
  // A single slot: a new listener replaces the previous one, and no channel subscription is made.
  listener_ = &listener;
}

void TouchHandler::onUpdate() {
  if (!active_) return;
  TouchPoll poll{engine(), channels_, lastTouchPosition_,
                 [this](int finger) { return multitouch || finger == 0; },
                 [this](int finger, engine::Vec2 p, engine::TouchPhase phase) {
                   // Looked up for each touch, so a listener destroyed or replaced by an earlier
                   // callback in the same frame is not called through an old pointer.
                   TouchHandlerInterface* l = listener_.get();
                   if (!l) return;
                   engine().runGuarded(*l, "touch", [&] {
                     switch (phase) {
                       case engine::TouchPhase::Began:
                         l->onTouchBegan(finger, p);
                         break;
                       case engine::TouchPhase::Moved:
                         l->onTouchMoved(finger, p);
                         break;
                       case engine::TouchPhase::Ended:
                         l->onTouchEnded(finger, p);
                         break;
                       // Phases without a case, such as Stationary, reach subscribers through the
                       // channels but not this listener.
                       default:
                         break;
                     }
                   });
                 }};
  poll.run();
}

void TouchHandler::registerType(engine::TypeRegistry& types) {
  types.add<TouchHandler>("TouchHandler")
      .field("multitouch", &TouchHandler::multitouch)
      .operation("SetActive", &TouchHandler::SetActive);
}

}  // namespace game
