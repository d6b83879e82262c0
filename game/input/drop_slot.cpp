/*
 * Judges whether an item fits and raises the events for taking and refusing it. DropItem drives
 * it: it asks accepts, then calls take or refuse, and clear when the item leaves. take does not
 * check again, so accepts has to come first.
 */
#include "game/input/drop_slot.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "game/input/drop_item.h"

namespace game {

void DropSlot::onStart() {
  auto* mouth = getComponent<engine::Collider2D>();
  if (!mouth) {
    engine().log().error("DropSlot on \"" + object().path() +
                         "\" needs a 2D collider on the same object for its mouth");
  } else if (!mouth->isTrigger) {
    // A solid mouth would stop the very items it is meant to take.
    engine().log().warning("DropSlot on \"" + object().path() +
                           "\": its collider is made a trigger; set isTrigger in the scene");
    mouth->isTrigger = true;
  }
}

bool DropSlot::accepts(const DropItem& item) const {
  // A filled slot turns down even an item with the right key.
  return isActiveAndEnabled() && !isFilled() && item.key == key;
}

void DropSlot::take(DropItem& item) {
  // Recorded before the event, so that listeners find the item already in filledBy_.
  filledBy_ = engine::Handle<DropItem>(&item);
  onAccepted.invoke(engine());
}

void DropSlot::refuse() {
  onRefused.invoke(engine());
}

void DropSlot::registerType(engine::TypeRegistry& types) {
  types.add<DropSlot>("DropSlot")
      .field("key", &DropSlot::key)
      .field("onAccepted", &DropSlot::onAccepted)
      .field("onRefused", &DropSlot::onRefused)
      .operation("clear", &DropSlot::clear);
}

}  // namespace game
