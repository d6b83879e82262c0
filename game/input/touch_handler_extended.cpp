#include "game/input/touch_handler_extended.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/helpers/shared_service.h"
#include "game/input/dispatch/touch_route.h"
#include "game/input/touch_handler_interface.h"

namespace game {

namespace {
/// The engine's app-wide dispatcher; `instance` names the latest one made in any engine.
struct AppWideTouchDispatcher {
  engine::Handle<TouchHandlerExtended> dispatcher;
};
}  // namespace

TouchHandlerExtended* TouchHandlerExtended::of(engine::Engine& engine) {
  return sharedService<AppWideTouchDispatcher>(engine).dispatcher.get();
}

void TouchHandlerExtended::Init(engine::Engine& engine) {
  if (of(engine)) return;
  engine.createObject("[TouchHandler]")->addComponent<TouchHandlerExtended>();
}

void TouchHandlerExtended::onCreate() {
  engine::Handle<TouchHandlerExtended>& own =
      sharedService<AppWideTouchDispatcher>(engine()).dispatcher;
  if (!own) {
    own = this;
    instance = this;
    object().markPersistent();
  } else if (own.get() != this) {
    object().destroy();
  }
}

void TouchHandlerExtended::onUpdate() {
  if (!active) return;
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
