#include "game/register_game_types.h"

#include "engine/core/engine.h"
#include "game/helpers/helpers_types.h"
#include "game/input/input_types.h"

namespace game {

void registerGameTypes(engine::Engine& engine) {
  registerInputTypes(engine);
  registerHelpersTypes(engine);
}

}  // namespace game
