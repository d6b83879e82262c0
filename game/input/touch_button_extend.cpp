/*
 * Keeps two independent hold states, one for UI pointer events and one for the collider pointer,
 * and feeds both into the same three scene events. The down and up handlers flip a flag and report
 * the change, while onUpdate repeats onPressed for each flag that is set.
 */
#include "game/input/touch_button_extend.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace game {

void TouchButtonExtend::onColliderPointerDown() {
  istouching = true;
  onPressBegan.invoke(engine());
}

void TouchButtonExtend::onColliderPointerUp() {
  istouching = false;
  onPressEnded.invoke(engine());
}

void TouchButtonExtend::onPointerDown(const engine::PointerEventData&) {
  pressed = true;
  onPressBegan.invoke(engine());
}

void TouchButtonExtend::onPointerUp(const engine::PointerEventData&) {
  endUiPress();
}

void TouchButtonExtend::onPointerExit(const engine::PointerEventData&) {
  // Sliding off the element ends the press, and coming back does not resume it, since entering
  // does nothing.
  endUiPress();
}

void TouchButtonExtend::endUiPress() {
  // Up and exit both arrive here, so the first one ends the press and the other is ignored, as is
  // an exit by a pointer that never pressed.
  if (!pressed) return;
  pressed = false;
  onPressEnded.invoke(engine());
}

void TouchButtonExtend::onUpdate() {
  if (pressed) onPressed.invoke(engine());
  if (istouching) onPressed.invoke(engine());
}

void TouchButtonExtend::registerType(engine::TypeRegistry& types) {
  types.add<TouchButtonExtend>("TouchButtonExtend")
      .field("onPressed", &TouchButtonExtend::onPressed)
      .field("onPressBegan", &TouchButtonExtend::onPressBegan)
      .field("onPressEnded", &TouchButtonExtend::onPressEnded);
}

}  // namespace game
