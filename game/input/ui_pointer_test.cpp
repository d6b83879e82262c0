/*
 * Asks the engine's UI event system whether a screen point lies over UI, answering false without
 * that system.
 */
#include "game/input/ui_pointer_test.h"

#include "engine/ui/event_system.h"

namespace game {

bool isUiUnderScreenPoint(engine::Engine& engine, engine::Vec2 screenPixels) {
  auto* events = engine.service<engine::UiEventSystem>();
  return events && events->isPointerOverUi(screenPixels);
}

}  // namespace game
