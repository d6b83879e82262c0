#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/physics/physics_world.h"
#include "game/input/dispatch/touch_channels.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// An older, self-contained touch component on the older dispatcher. It knows its object
/// by name: a touch on any object of the same name counts.
class TouchEvent : public engine::Component {
 public:
  engine::SceneEvent onTouchBegan;
  engine::SceneEvent onTouchPressed;
  engine::SceneEvent onTouchEnded;
  engine::SceneEvent onTouchClick;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  bool hitsAnObjectOfMyName(engine::Vec2 position);
  void began(int finger, engine::Vec2 position);
  void pressed(int finger, engine::Vec2 position);
  void ended(int finger, engine::Vec2 position);

  std::optional<engine::PointHit> raycastHit2D;
  int fingerId = -1;
  TouchSubscriptionIds subscriptions_;
};

}  // namespace game
