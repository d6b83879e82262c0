#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/core/scene_event.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {

class UiGraphic;

/// A UI button: a click (pressed and released on it, not dragged) invokes onClick, the
/// scene's bound calls then the listeners added from code, in order. While pressed, its
/// target graphic (its own object's graphic when unset) is tinted by pressedColor.
class Button : public Component,
               public UiPointerDownHandler,
               public UiPointerUpHandler,
               public UiPointerClickHandler {
 public:
  bool interactable = true;
  SceneEvent onClick;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Handle<UiGraphic> targetGraphic;

  /// Runs onClick as a click would (when interactable).
  void click();
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEventData& data) override;
  void onPointerUp(const PointerEventData& data) override;
  void onPointerClick(const PointerEventData& data) override;

 protected:
  void onDisable() override;

 private:
  UiGraphic* graphic() const;
  void setPressed(bool pressed);
  bool pressed_ = false;
};

}  // namespace engine
