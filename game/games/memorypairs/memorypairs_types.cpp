/*
 * Passes the engine's type registry to the memory pairs controller, which registers its own fields
 * and operation.
 */
#include "game/games/memorypairs/memorypairs_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/memorypairs/game_controller_memory_pairs.h"

namespace game {

void registerMemoryPairsTypes(engine::Engine& engine) {
  GameControllerMemoryPairs::registerType(engine.types());
}

}  // namespace game
