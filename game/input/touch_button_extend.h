#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/ui/collider_pointer_handler.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A hold button: reports when a press begins and ends and, every frame in between, that
/// it is held. It takes presses both from the UI event system (as a UI element) and from
/// the pointer on its object's 2D collider; held both ways it reports twice a frame.
class TouchButtonExtend : public engine::Component,
                          public engine::ColliderPointerHandler,
                          public engine::UiPointerDownHandler,
                          public engine::UiPointerUpHandler,
                          public engine::UiPointerEnterHandler,
                          public engine::UiPointerExitHandler {
 public:
  /// Held through UI pointer events.
  bool pressed = false;
  /// Held through the pointer on the collider.
  bool istouching = false;
  engine::SceneEvent onPressed;
  engine::SceneEvent onPressBegan;
  engine::SceneEvent onPressEnded;

  void onColliderPointerDown() override;
  void onColliderPointerUp() override;
  void onPointerDown(const engine::PointerEventData& data) override;
  void onPointerUp(const engine::PointerEventData& data) override;
  void onPointerEnter(const engine::PointerEventData&) override {}
  void onPointerExit(const engine::PointerEventData& data) override;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onUpdate() override;

 private:
  void endUiPress();
};

}  // namespace game
