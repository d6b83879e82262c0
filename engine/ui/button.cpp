/*
 * Turns pointer events into a tint and a click; presses and releases go through setPressed, which
 * changes pressed_ and the tint together.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

UiGraphic* Button::graphic() const {
  if (UiGraphic* g = targetGraphic.get()) return g;
  return getComponent<UiGraphic>();
}

void Button::setPressed(bool pressed) {
  pressed_ = pressed;
  if (UiGraphic* g = graphic()) g->setTint(pressed ? pressedColor : Color::white());
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke(engine());
}

void Button::onPointerDown(const PointerEventData&) {
  if (interactable) setPressed(true);
}

void Button::onPointerUp(const PointerEventData&) {
  // Does not ask for interactable, so a button switched off while held still loses its pressed
  // tint.
  setPressed(false);
}

void Button::onPointerClick(const PointerEventData&) {
  click();
}

void Button::onDisable() {
  if (pressed_) setPressed(false);
}

}  // namespace engine
