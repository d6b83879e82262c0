/*
 * Runs the shared touch poll for the whole app and lets listeners join its channels. onCreate
 * settles which instance survives, onUpdate polls while active, and listeners are added and
 * removed through the subscription ids.
 */
#include "game/input/touch_handler_extended.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/input/dispatch/touch_poll.h"
#include "game/input/touch_handler_interface.h"

namespace game {

void TouchHandlerExtended::Init(engine::Engine& engine) {
  if (instance) return;
  // The instance is not stored here; onCreate of the new component claims it.
  engine.createObject("[TouchHandler]")->addComponent<TouchHandlerExtended>();
}

void TouchHandlerExtended::onCreate() {
  if (!instance) {
    instance = this;
    object().markPersistent();
  } else if (instance.get() != this) {
    // The whole object is destroyed and not just the component, so anything else on a duplicate's
    // object goes with it.
    object().destroy();
  }
}

void TouchHandlerExtended::onUpdate() {
  if (!active) return;
  // The two empty functions mean no finger filter and no follow-up call. The poll is a temporary,
  // but it works on this object's channels and last mouse point, so both carry over to the next
  // frame.
  TouchPoll{engine(), channels_, lastTouchPosition_, nullptr, nullptr}.run();
}

TouchSubscriptionIds TouchHandlerExtended::setTouchHandlerInterface(
    TouchHandlerInterface& listener) {
  // The caller has to keep the returned ids, as removal goes by them and not by the listener.
  return subscribeListener(channels_, listener);
}

void TouchHandlerExtended::removeTouchHandlerInterface(const TouchSubscriptionIds& ids) {
  unsubscribeListener(channels_, ids);
}

void TouchHandlerExtended::registerType(engine::TypeRegistry& types) {
  types.add<TouchHandlerExtended>("TouchHandlerExtended")
      .field("active", &TouchHandlerExtended::active)
      .operation("SetActive", &TouchHandlerExtended::SetActive);
}

}  // namespace game
