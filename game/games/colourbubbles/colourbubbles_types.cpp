/*
 * Passes the engine's type registry to the bubble controller, whose registerType lists its own
 * fields and operations.
 */
#include "game/games/colourbubbles/colourbubbles_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/colourbubbles/game_controller_colour_bubbles.h"

namespace game {

void registerColourBubblesTypes(engine::Engine& engine) {
  GameControllerColourBubbles::registerType(engine.types());
}

}  // namespace game
