/*
 * Keeps one touch dispatcher per engine and has it dispatch the frame's touches on every update
 * while active. Init adds the component to a new object and leaves it to onCreate to claim the
 * engine's slot, so a dispatcher placed in a scene registers the same way. Listeners find it
 * through of() and join or leave its channels.
 */
#include "game/input/touch_handler_extended.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/helpers/shared_service.h"
#include "game/input/dispatch/touch_route.h"
#include "game/input/touch_handler_interface.h"

namespace game {

TouchHandlerExtended* TouchHandlerExtended::of(engine::Engine& engine) {
  return engineInstance<TouchHandlerExtended>(engine).get();
}

void TouchHandlerExtended::Init(engine::Engine& engine) {
  if (of(engine)) return;
  engine.createObject("[TouchHandler]")->addComponent<TouchHandlerExtended>();
}

void TouchHandlerExtended::onCreate() {
  // `instance` names the latest dispatcher made in any engine; `own` is this engine's.
  engine::Handle<TouchHandlerExtended>& own = engineInstance<TouchHandlerExtended>(engine());
  if (!own) {
    own = this;
    instance = this;
    object().markPersistent();
  } else if (own.get() != this) {
    // The whole object goes, with whatever else sits on it, not just this component.
    object().destroy();
  }
}

void TouchHandlerExtended::onUpdate() {
  if (!active) return;
  // The two empty arguments stand where TouchHandler passes its finger filter and its direct
  // listener call.
  TouchRoute::of(engine()).dispatch(engine(), {channels_, lastTouchPosition_, {}, {}});
}

TouchSubscriptionIds TouchHandlerExtended::setTouchHandlerInterface(
    TouchHandlerInterface& listener) {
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
