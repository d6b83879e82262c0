#include "game/register_game_types.h"

#include "engine/core/engine.h"

namespace game {

void registerGameTypes(engine::Engine& /*engine*/) {}

}  // namespace game
