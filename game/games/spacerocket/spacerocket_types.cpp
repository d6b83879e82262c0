/*
 * Hands the engine's type registry to GameControllerSpaceRocket, which lists its own fields and
 * operations there.
 */
#include "game/games/spacerocket/spacerocket_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/spacerocket/game_controller_space_rocket.h"

namespace game {

void registerSpaceRocketTypes(engine::Engine& engine) {
  GameControllerSpaceRocket::registerType(engine.types());
}

}  // namespace game
