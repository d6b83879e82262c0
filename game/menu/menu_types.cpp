/*
 * Adds the menu's two component types to the engine's type registry by calling each class's own
 * registration.
 */
#include "game/menu/menu_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/menu/game_icon_ui.h"
#include "game/menu/main_menu_ui.h"

namespace game {

void registerMenuTypes(engine::Engine& engine) {
  MainMenuUI::registerType(engine.types());
  GameIconUI::registerType(engine.types());
}

}  // namespace game
