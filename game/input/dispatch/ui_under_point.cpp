/*
 * Asks the UI event system whether a screen point is over UI, and answers false when that service
 * is absent.
 */
#include "game/input/dispatch/ui_under_point.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace game {

bool isUiUnderScreenPoint(engine::Engine& engine, engine::Vec2 screenPixels) {
  auto* events = engine.service<engine::UiEventSystem>();
  return events && events->isPointerOverUi(screenPixels);
}

}  // namespace game
