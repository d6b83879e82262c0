/*
 * Passes the frame's touches to subscribers and to one listener that is called directly. Each
 * update bundles the channels, the last position, a finger filter and the listener call into one
 * share, and TouchRoute's dispatch works through it. Init stores the instance that of() later
 * finds for the same engine.
 */
#include "game/input/touch_handler.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/helpers/shared_service.h"
#include "game/input/dispatch/touch_route.h"
#include "game/input/touch_handler_interface.h"

namespace game {

TouchHandler* TouchHandler::of(engine::Engine& engine) {
  return engineInstance<TouchHandler>(engine).get();
}

void TouchHandler::Init(engine::Engine& engine) {
  if (of(engine)) return;
  // The static handle names the dispatcher made last in any engine; the slot filled on the next
  // line belongs to this engine and is the one of() reads.
  instance = engine.createObject("[TouchHandler]")->addComponent<TouchHandler>();
  engineInstance<TouchHandler>(engine) = instance;
}

void TouchHandler::setTouchHandlerInterface(TouchHandlerInterface& listener) {
  // A second call replaces the earlier listener without telling it.
  listener_ = &listener;
}

void TouchHandler::onUpdate() {
  if (!active_) return;
  // The filter reads multitouch whenever it is asked, so a change needs no new setup: while it is
  // false, finger 0 passes and finger 1 does not.
  const TouchRoute::Dispatcher share{channels_, lastTouchPosition_,
                                     [this](int finger) { return multitouch || finger == 0; },
                                     [this](int finger, engine::Vec2 p, engine::TouchPhase phase) {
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
                                           // Other phases bring no direct call, although the
                                           // listener interface also has operations for stationary
                                           // and pressed.
                                           default:
                                             break;
                                         }
                                       });
                                     }};
  TouchRoute::of(engine()).dispatch(engine(), share);
}

void TouchHandler::registerType(engine::TypeRegistry& types) {
  types.add<TouchHandler>("TouchHandler")
      .field("multitouch", &TouchHandler::multitouch)
      .operation("SetActive", &TouchHandler::SetActive);
}

}  // namespace game
