#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace game {

class DropItem;

/// A place a DropItem can be dropped into: a hole, a basket, a pocket. Its own object's 2D
/// collider, made a trigger (a sensor that stops nothing), is the mouth; an item released
/// with its centre over it is taken when its `key` is the slot's and the slot is empty, and
/// pushed back otherwise. `onAccepted` runs as the item starts snapping in, `onRefused` as
/// one is pushed back: scenes hang the snap, the spoken name and the bump on them.
class DropSlot : public engine::Component {
 public:
  std::string key;
  engine::SceneEvent onAccepted;
  engine::SceneEvent onRefused;

  bool accepts(const DropItem& item) const;
  bool isFilled() const { return static_cast<bool>(filledBy_); }
  DropItem* filledBy() const { return filledBy_.get(); }
  /// Called by the item that it takes in or pushes back.
  void take(DropItem& item);
  void refuse();
  /// Empties the slot (the item keeps where it is; see DropItem::sendHome).
  void clear() { filledBy_ = {}; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Handle<DropItem> filledBy_;
};

}  // namespace game
